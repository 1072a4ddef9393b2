# Counts the heap calls a program makes from where it stands stopped (bench/run stops it at
# main, or at its first instruction where it has no main) to its end.
set pagination off
set confirm off
set breakpoint pending on
set $heap_calls = 0
break malloc
break calloc
break realloc
break free
commands 1-4
  silent
  set $heap_calls = $heap_calls + 1
  continue
end
continue
printf "heap calls: %d\n", $heap_calls
