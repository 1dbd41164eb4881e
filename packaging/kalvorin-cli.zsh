#compdef kalvorin-cli
# zsh completion for kalvorin-cli: the options, and file names after --file;
# equations are typed, not completed.

_arguments -s -S \
  '(-t --table)'{-t,--table}'[mode Tableau : EQUATION nomme le résultat et les variables]' \
  '(-c --column)'{-c+,--column=}'[valeurs des lignes de la table (0, 1, x ou -)]:valeurs des lignes: ' \
  '(-m --minimal)'{-m,--minimal}'[ajoute la somme minimale et le produit minimal]' \
  '(-e --compare)'{-e,--compare}'[compare deux équations comme fonctions]' \
  '(-f --file)'{-f+,--file=}'[traitement par lots, une entrée par ligne (- : entrée standard)]:fichier:_files' \
  '(-j --json)'{-j,--json}'[sortie JSON Lines, un objet par entrée]' \
  '(- *)'{-h,--help}"[affiche l'aide]" \
  '(- *)'{-V,--version}'[affiche la version]' \
  '*:équation: '
