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
#   args:FILE  writes the arguments that are no steps to FILE, one a line
#   need:FILE  ends with 2 and "missing FILE" on standard error unless FILE
#              exists
#   copy:GLOB  copies the files matching GLOB into the folder plot
#   fill:DIR   copies everything in the folder DIR into the working folder
#   signal:SIG ends by that signal (a name such as SEGV, or a number), sent
#              to itself, without a core file
#   child:FILE starts a child (a long sleep) that shares the standard output,
#              as a solver's helpers do, and writes its process id to FILE
# Called as a solver is, with arguments that are no steps, it then runs the
# steps of the file standin.steps in its working directory, one a line.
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
given=""
for step in "$@"; do
    case "$step" in
        out:* | err:* | pid:* | wait:* | stop:* | exit:* | args:* | need:* | copy:* | fill:*) ;;
        signal:* | child:*) ;;
        *) given="$given$step
" ;;
    esac
done

run_step() {
    value=${1#*:}
    case "$1" in
        out:*) printf '%b' "$value" ;;
        err:*) printf '%b' "$value" >&2 ;;
        pid:*) echo $$ > "$value" ;;
        wait:*) while [ ! -e "$value" ]; do sleep 0.02; done ;;
        stop:*) while [ "$(cat "$value" 2>/dev/null)" != "stop" ]; do sleep 0.02; done
                printf 'saved data\n'; exit 0 ;;
        exit:*) exit "$value" ;;
        args:*) printf '%s' "$given" > "$value" ;;
        need:*) [ -e "$value" ] || { printf 'missing %s\n' "$value" >&2; exit 2; } ;;
        # The pattern is left unquoted so that it expands.
        copy:*) cp $value plot/ ;;
        fill:*) cp -R "$value"/. . ;;
        signal:*) ulimit -c 0; kill -s "$value" $$; sleep 5 ;;
        child:*) sleep 600 & echo $! > "$value" ;;
    esac
}

for step in "$@"; do
    run_step "$step"
done
if [ -n "$given" ] && [ -f standin.steps ]; then
    while IFS= read -r step; do
        run_step "$step"
    done < standin.steps
fi
exit 0
