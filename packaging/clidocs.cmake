# Writes the manual page and the bash completion of lekhora-cli from the program's own help texts.
# Run as: cmake -DCLI=path -DVERSION=x.y.z -DMAN_PAGE=out.1 -DCOMPLETION=out.bash -P clidocs.cmake
# The commands run with a data folder of their own, so asking for help never touches a real profile.

cmake_policy(VERSION 3.25)

set(data_dir "${MAN_PAGE}.data")
file(REMOVE_RECURSE "${data_dir}")
file(MAKE_DIRECTORY "${data_dir}")
# Standard input is an empty file: a command that reads input never waits for a terminal.
set(no_input "${data_dir}/empty")
file(WRITE "${no_input}" "")

execute_process(COMMAND "${CLI}" --data-dir "${data_dir}" help
                TIMEOUT 60 INPUT_FILE "${no_input}" OUTPUT_VARIABLE listing RESULT_VARIABLE listing_result ERROR_QUIET)
if(NOT listing_result EQUAL 0)
  message(FATAL_ERROR "lekhora-cli help failed (${listing_result})")
endif()

# Text for groff: backslashes and hyphens escaped, no line starting with a control character.
function(roff_text input output)
  string(REPLACE "\\" "\\e" text "${input}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${listing}")
set(names "")
set(sections "")
set(all_options "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^  +([a-z][a-z0-9-]*)(.*)$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  if(name IN_LIST names)
    continue()
  endif()
  string(STRIP "${line}" summary)
  list(APPEND names "${name}")
  execute_process(COMMAND "${CLI}" --data-dir "${data_dir}" ${name} --help
                  TIMEOUT 60 INPUT_FILE "${no_input}" OUTPUT_VARIABLE help RESULT_VARIABLE help_result ERROR_QUIET)
  string(STRIP "${help}" help)
  if(NOT help_result EQUAL 0 OR help STREQUAL "")
    set(help "${summary}")
  endif()
  # Options this command takes, for completion: every --word in its help text.
  string(REGEX MATCHALL "--[a-z][a-z0-9-]*" options "${help}")
  list(REMOVE_DUPLICATES options)
  list(REMOVE_ITEM options "--help")
  list(JOIN options " " options)
  string(REPLACE "-" "_" key "${name}")
  set(options_${key} "${options} --help")
  roff_text("${help}" help_roff)
  string(APPEND sections ".SS ${name}\n.nf\n${help_roff}\n.fi\n")
endforeach()
file(REMOVE_RECURSE "${data_dir}")

if(names STREQUAL "")
  message(FATAL_ERROR "lekhora-cli help listed no commands")
endif()

string(TIMESTAMP year "%Y")
roff_text("lekhora-cli [--data-dir DIR] COMMAND [ARGS]" synopsis)
file(WRITE "${MAN_PAGE}" ".TH LEKHORA\\-CLI 1 \"\" \"Lekhora ${VERSION}\" \"User Commands\"
.SH NAME
lekhora\\-cli \\- Lekhora's engines without a window
.SH SYNOPSIS
.B ${synopsis}
.SH DESCRIPTION
Converts Hindi text between Kruti Dev 010 and Unicode, compares and scores typed passages against
the exam boards' rules, checks and marks efficiency papers, and reads or changes the local results
and preferences of Lekhora. Output is JSON or text on standard output; errors are one line on
standard error.
.PP
\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR (or the environment variable \\fBLEKHORA_DATA_DIR\\fR) uses another
data folder than the user's own.
.PP
Every command prints its own help with \\fB\\-\\-help\\fR.
.SH COMMANDS
${sections}.SH EXIT STATUS
.TP
.B 0
The command did what was asked.
.TP
.B 1
The input was refused or the command failed.
.TP
.B 2
The command line was not understood.
.SH SEE ALSO
.BR lekhora (1)
")

list(JOIN names " " name_words)
set(cases "")
foreach(name IN LISTS names)
  string(REPLACE "-" "_" key "${name}")
  string(APPEND cases "        ${name}) opts=\"${options_${key}}\" ;;\n")
endforeach()
file(WRITE "${COMPLETION}" "# bash completion for lekhora-cli, written from its own help texts
_lekhora_cli()
{
    local cur prev cmd i opts
    cur=\${COMP_WORDS[COMP_CWORD]}
    prev=\${COMP_WORDS[COMP_CWORD-1]}
    if [ \"\$prev\" = --data-dir ]; then
        COMPREPLY=( \$(compgen -d -- \"\$cur\") )
        return
    fi
    cmd=
    for (( i = 1; i < COMP_CWORD; i++ )); do
        case \${COMP_WORDS[i]} in
            --data-dir) (( i++ )) ;;
            -*) ;;
            *) cmd=\${COMP_WORDS[i]}; break ;;
        esac
    done
    if [ -z \"\$cmd\" ]; then
        COMPREPLY=( \$(compgen -W \"--data-dir --help ${name_words}\" -- \"\$cur\") )
        return
    fi
    opts=
    case \$cmd in
${cases}    esac
    if [[ \$cur == -* ]]; then
        COMPREPLY=( \$(compgen -W \"\$opts\" -- \"\$cur\") )
    else
        COMPREPLY=( \$(compgen -f -- \"\$cur\") )
    fi
}
complete -o filenames -F _lekhora_cli lekhora-cli
")
