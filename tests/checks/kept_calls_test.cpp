// Two calls of a kept routine on two paths stay two calls, at each optimisation level the build
// types use: each object compiled from kept_call_sample.cpp (ARRAY_DEMO_KEPT_CALL_OBJECTS,
// colon-separated) has a relocation of its code naming KeptCheck for each of the two, as the
// image reader counts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_facts.h"
#include "images/image_files.h"

namespace {

TEST(KeptCalls, StayApartInEachObject) {
    const std::vector<std::string> objects = GivenList("ARRAY_DEMO_KEPT_CALL_OBJECTS");
    ASSERT_FALSE(objects.empty()) << "ARRAY_DEMO_KEPT_CALL_OBJECTS names no object";
    for (const std::string& object : objects)
        EXPECT_EQ(Must(image_facts::RelocationsOf("_Z9KeptCheckv", object)), 2U) << object;
}

}  // namespace
