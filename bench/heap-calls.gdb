# Counts the heap calls a program makes once main has begun.
set pagination off
set confirm off
set breakpoint pending on
set $heap_calls = 0
break main
run > /dev/null
break malloc
break calloc
break realloc
break free
commands 2-5
  silent
  set $heap_calls = $heap_calls + 1
  continue
end
continue
printf "heap calls after main: %d\n", $heap_calls
