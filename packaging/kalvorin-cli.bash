# bash completion for kalvorin-cli                         -*- shell-script -*-
# Completes the options, and file names after --file; equations are typed,
# not completed.

_kalvorin_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        -f | --file)
            _filedir
            return
            ;;
        -c | --column | -h | --help | -V | --version)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--table --column= --minimal --compare --file= --json
            --help --version' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    fi
} &&
    complete -F _kalvorin_cli kalvorin-cli

# ex: filetype=sh
