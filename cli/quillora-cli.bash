# bash completion for quillora-cli
_quillora_cli() {
  local cur prev command i
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  command=
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      chart|report|text|texts|zones) command=${COMP_WORDS[i]}; break ;;
    esac
  done

  case $prev in
    --output) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    --dir) COMPREPLY=($(compgen -d -- "$cur")); return ;;
    --format) COMPREPLY=($(compgen -W "html text" -- "$cur")); return ;;
    --name|--month|--day|--year|--hour|--minute|--zone|--lon|--lat|--city|--state|--country|--threads)
      return ;;
  esac

  local record="--name --month --day --year --hour --minute --zone --lon --lat --dst --city --state --country"
  case $command in
    "") COMPREPLY=($(compgen -W "chart report text texts zones --help --version" -- "$cur")) ;;
    chart) COMPREPLY=($(compgen -W "$record --jsonl --threads --help" -- "$cur")) ;;
    report) COMPREPLY=($(compgen -W "$record --format --output --jsonl --dir --help" -- "$cur")) ;;
    text)
      if [[ $prev == text ]]; then
        COMPREPLY=($(compgen -W "midheaven houses planets planet_in_sign keywords --help" -- "$cur"))
      fi ;;
    texts|zones) COMPREPLY=($(compgen -W "--help" -- "$cur")) ;;
  esac
}
complete -F _quillora_cli quillora-cli
