/*
 * Passes the command line to ImageFacts, setting neither hook, and returns its result.
 */
#include "image_facts.h"

int main(int argc, char** argv) { return ImageFacts(argc, argv); }
