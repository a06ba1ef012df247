# Compile options shared by every Velnor target.

if(VELNOR_SANITIZE)
  # Halt on the first report: a sanitizer finding is a failed test.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(velnor_apply_compile_options target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /fp:precise)
    if(VELNOR_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    # The DDA line and the clipper depend on IEEE doubles and floats with one
    # rounding per operation: no contraction into fused multiply-adds.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
    if(VELNOR_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
