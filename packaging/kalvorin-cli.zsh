#compdef kalvorin-cli
# zsh completion for kalvorin-cli: the options, file names after --file,
# --pla, --pla-out and --export, the variants of --circuit;
# equations are typed, not completed.

_arguments -s -S \
  '(-t --table)'{-t,--table}'[mode Tableau : EQUATION nomme le résultat et les variables]' \
  '(-c --column)'{-c+,--column=}'[valeurs des lignes de la table (0, 1, x ou -)]:valeurs des lignes: ' \
  '(-m --minimal)-m[ajoute la somme minimale et le produit minimal]' \
  '(-m --minimal)--minimal=-[ajoute les formes minimales (sum, product : une seule)]::forme:(sum product)' \
  '--all[toutes les sommes et tous les produits minimaux]' \
  '--steps[les étapes de la simplification et de Quine-McCluskey]' \
  '--time-limit=[borne la durée des recherches exactes]:secondes: ' \
  '--circuit=[le circuit à deux niveaux]:variante:(and-or or-and nand nor)' \
  '--fan-in=[portes de K entrées au plus]:entrées: ' \
  '--export=[écrit un fichier selon son extension]:fichier:_files' \
  '--loops=[les boucles du tableau exporté en SVG]:forme:(sum product)' \
  '--output=[la sortie que dessine le tableau exporté]:sortie: ' \
  '--pla=[lit un fichier PLA à plusieurs sorties]:fichier PLA:_files' \
  '--pla-out=[écrit la couverture commune en PLA]:fichier PLA:_files' \
  '(-e --compare)'{-e,--compare}'[compare deux équations comme fonctions]' \
  '(-f --file)'{-f+,--file=}'[traitement par lots, une entrée par ligne (- : entrée standard)]:fichier:_files' \
  '(-n --notation)'{-n+,--notation=}'[notation des équations]:notation:(usual program)' \
  '(-j --json)'{-j,--json}'[sortie JSON Lines, un objet par entrée]' \
  '(- *)'{-h,--help}"[affiche l'aide]" \
  '(- *)'{-V,--version}'[affiche la version]' \
  '*:équation: '
