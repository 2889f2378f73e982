#!/bin/sh
# Stand-in for a solver run. Each argument is one step, done in order:
#   out:TEXT   writes TEXT to standard output in one write (printf %b escapes,
#              so "a\nb" or "line\r\n" give line breaks of either kind)
#   err:TEXT   the same on standard error
#   pid:FILE   writes the process id to FILE
#   wait:FILE  waits until FILE exists
#   stop:FILE  runs until FILE holds the line "stop", as a solver polls its
#              instruction file, then writes "saved data" and ends with 0
#   exit:CODE  ends with that exit code
# Started as the Frisa solver (first argument -f), it writes its folder and
# then each argument, one a line, to "standin_args" in its folder and takes
# its steps from the lines of "standin_steps" there (none when missing).
if [ "$1" = "-f" ]; then
    { pwd; printf '%s\n' "$@"; } > standin_args
    set --
    if [ -f standin_steps ]; then
        while IFS= read -r line || [ -n "$line" ]; do set -- "$@" "$line"; done < standin_steps
    fi
fi
for step in "$@"; do
    value=${step#*:}
    case "$step" in
        out:*) printf '%b' "$value" ;;
        err:*) printf '%b' "$value" >&2 ;;
        pid:*) echo $$ > "$value" ;;
        wait:*) while [ ! -e "$value" ]; do sleep 0.02; done ;;
        stop:*) while [ "$(cat "$value" 2>/dev/null)" != "stop" ]; do sleep 0.02; done
                printf 'saved data\n'; exit 0 ;;
        exit:*) exit "$value" ;;
    esac
done
exit 0
