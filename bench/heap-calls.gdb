# Counts the heap calls a program makes from where it stands stopped to its end: every call of
# the C library's allocator entry points, through which C++'s new and delete go too. Each
# breakpoint gets its own commands, so that whatever breakpoints came before, each one counts.
set pagination off
set confirm off
set breakpoint pending on
set $heap_calls = 0
define count_heap_calls_here
  commands
    silent
    set $heap_calls = $heap_calls + 1
    continue
  end
end
break -qualified malloc
count_heap_calls_here
break -qualified calloc
count_heap_calls_here
break -qualified realloc
count_heap_calls_here
break -qualified reallocarray
count_heap_calls_here
break -qualified free
count_heap_calls_here
break -qualified aligned_alloc
count_heap_calls_here
break -qualified posix_memalign
count_heap_calls_here
break -qualified memalign
count_heap_calls_here
break -qualified valloc
count_heap_calls_here
break -qualified pvalloc
count_heap_calls_here
continue
printf "heap calls: %d\n", $heap_calls
