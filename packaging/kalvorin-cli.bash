# bash completion for kalvorin-cli                         -*- shell-script -*-
# Completes the options, file names after --file, --pla, --pla-out and
# --export, and the variants of --circuit; equations are typed,
# not completed.

_kalvorin_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        -f | --file | --pla | --pla-out)
            _filedir
            return
            ;;
        --export)
            _filedir '@(v|vhd|vhdl|svg|png|csv|tex|md|txt)'
            return
            ;;
        --circuit)
            COMPREPLY=($(compgen -W 'and-or or-and nand nor' -- "$cur"))
            return
            ;;
        --loops)
            COMPREPLY=($(compgen -W 'sum product' -- "$cur"))
            return
            ;;
        --output)
            return
            ;;
        -n | --notation)
            COMPREPLY=($(compgen -W 'usual program' -- "$cur"))
            return
            ;;
        --fan-in | --time-limit)
            return
            ;;
        -c | --column | -h | --help | -V | --version)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--table --column= --minimal --minimal= --all --steps
            --time-limit= --circuit= --fan-in= --export= --pla= --pla-out= --notation= --loops= --output= --compare
            --file= --json --help --version' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    fi
} &&
    complete -F _kalvorin_cli kalvorin-cli

# ex: filetype=sh
