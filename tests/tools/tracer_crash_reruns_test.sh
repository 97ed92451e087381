#!/usr/bin/env bash
# Runs tools/tracer-crash-reruns (its path the first argument) on CTest logs made here: a failed
# test is named for a second run only when its one fault was a crash of LeakSanitizer's tracer
# at the program's exit.
set -uo pipefail
reruns="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

passed=$'[==========] 1 test from 1 test suite ran. (89 ms total)\n[  PASSED  ] 1 test.'
tracer=$'Tracer caught signal 11: addr=0x0 pc=0x7f0 sp=0x7f1\n==4711==LeakSanitizer has encountered a fatal error.\n==4711==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1'

# A log of tests (name, output, "Passed" or "Failed") as CTest writes it, and the list of the failed.
write_log() {
    local folder="$work/$1/Testing/Temporary"
    shift
    mkdir -p "$folder"
    : >"$folder/LastTestsFailed.log"
    {
        echo "Start testing: Dec 15 21:37 UTC"
        echo "----------------------------------------------------------"
        local number=1
        while (($# > 0)); do
            printf '%s/9 Testing: %s\n%s/9 Test: %s\nCommand: "test" "--gtest_filter=%s"\nOutput:\n' \
                "$number" "$1" "$number" "$1" "$1"
            echo "----------------------------------------------------------"
            printf '%s\n<end of output>\nTest time =   1.20 sec\n' "$2"
            echo "----------------------------------------------------------"
            echo "Test $3."
            echo
            [[ "$3" == Failed ]] && echo "$number:$1" >>"$folder/LastTestsFailed.log"
            number=$((number + 1))
            shift 3
        done
        echo "End testing: Dec 15 21:38 UTC"
    } >"$folder/LastTest.log"
}

# expect NAME EXIT_STATUS NAMES_PRINTED
expect() {
    local printed
    printed=$("$reruns" "$work/$1")
    local code=$?
    if [[ "$code" != "$2" || "$printed" != "$3" ]]; then
        echo "FAILED: $1: exit $code (expected $2), printed '$printed' (expected '$3')"
        status=1
    fi
}

write_log nothing-failed "A.Passes" "$passed" Passed
expect nothing-failed 0 ""

write_log tracer-crash "A.Passes" "$passed" Passed "Screenshot.Saves/0" "$passed"$'\n'"$tracer" Failed
expect tracer-crash 0 "Screenshot.Saves/0"

write_log two-tracer-crashes "A.One" "$passed"$'\n'"$tracer" Failed "B.Two" "$tracer"$'\n'"$passed" Failed
expect two-tracer-crashes 0 $'A.One\nB.Two'

write_log tracer-line-alone "A.One" "$passed"$'\nTracer caught signal 11: addr=0x0' Failed
expect tracer-line-alone 1 ""

write_log fatal-line-alone "A.One" "$passed"$'\n==1==LeakSanitizer has encountered a fatal error.' Failed
expect fatal-line-alone 1 ""

write_log test-failed "A.One" $'[  FAILED  ] A.One (3 ms)\n'"$tracer" Failed
expect test-failed 1 ""

write_log no-result "A.One" "$tracer" Failed
expect no-result 1 ""

write_log leak-report "A.One" "$passed"$'\n==1==ERROR: LeakSanitizer: detected memory leaks\n'"$tracer" Failed
expect leak-report 1 ""

write_log address-report "A.One" $'==1==ERROR: AddressSanitizer: heap-use-after-free\n'"$passed"$'\n'"$tracer" Failed
expect address-report 1 ""

write_log undefined-behaviour "A.One" $'x.cpp:3:5: runtime error: signed integer overflow\n'"$passed"$'\n'"$tracer" Failed
expect undefined-behaviour 1 ""

write_log one-of-two-otherwise "A.One" "$passed"$'\n'"$tracer" Failed "B.Two" "[  FAILED  ] B.Two (1 ms)" Failed
expect one-of-two-otherwise 1 ""

write_log timeout "A.One" "[ RUN      ] A.One" Failed
expect timeout 1 ""

exit $status
