// SPDX-License-Identifier: MIT
#include "options.h"

#include <getopt.h>

#include <array>
#include <charconv>

#include "export_format.h"
#include "version.h"

namespace kalvorin {

// Turns the argument list into one CliOptions or the first usage message, and holds the help and
// version texts. ParseOptions lets getopt_long walk the arguments; options with a restricted value
// go through ValueFault, which checks and stores it, while file names and the column are stored as
// they come. After the walk the operands are gathered, the action is settled and CombinationFault
// judges the whole, calling ExportFault on its way, so these rules do not depend on the order of
// the options. The checking helpers return an empty optional when they have nothing to object.
const std::string_view VersionText = "kalvorin-cli " KALVORIN_VERSION "\n";

// A namespace-scope const is normally private to its source file; the extern declarations in
// options.h are what let other sources link to this text and to VersionText. The limits told here
// are enforced by ValueFault, ExportFault and CombinationFault, so a change of rule there needs a
// change of wording here.
const std::string_view HelpText =
    "Usage : kalvorin-cli [--table] EQUATION\n"
    "        kalvorin-cli --table --column=BITS EQUATION\n"
    "        kalvorin-cli --compare EQUATION1 EQUATION2\n"
    "        kalvorin-cli --file=FICHIER [--table]\n"
    "        kalvorin-cli --pla=FICHIER [--pla-out=FICHIER]\n"
    "        kalvorin-cli --notation=usual ÉQUATIONS\n"
    "  avec, dans chaque forme, --json et (sauf --compare) --minimal,\n"
    "  --time-limit, --circuit et --export ; --all et --steps sauf avec --pla.\n"
    "\n"
    "Teste une équation de logique binaire : liste sa table de vérité complète\n"
    "puis l'équation simplifiée, comme le bouton « Résoudre » du programme.\n"
    "\n"
    "  EQUATION            un seul argument, par exemple 'X=(a+/b).(/a+b)' ; ET\n"
    "                      s'écrit '.' ou '*', OU '+', NON '/' ou '!' ; au plus\n"
    "                      8 variables et 60 caractères ; ET et OU s'appliquent\n"
    "                      de gauche à droite.\n"
    "  -t, --table         mode « Tableau » : EQUATION nomme le résultat et les\n"
    "                      variables (X=abcd) ; la valeur de chaque ligne est\n"
    "                      demandée sur la sortie d'erreur et lue sur l'entrée\n"
    "                      standard, une ligne par réponse (0 ou 1 ; 2, une ligne\n"
    "                      vide ou la fin de l'entrée interrompent).\n"
    "  -c, --column=BITS   avec --table, les valeurs des 2^n lignes d'avance, dans\n"
    "                      l'ordre du listage : 0, 1, et x ou - pour une valeur\n"
    "                      indifférente (listée « x », dans aucune des sommes).\n"
    "  -m, --minimal       après un listage complet, une ligne vide puis\n"
    "                      « Somme minimale : X=... » et « Produit minimal : X=... ».\n"
    "  --minimal=sum, --minimal=product\n"
    "                      la somme seule, ou le produit seul.\n"
    "  --all               toutes les sommes minimales puis tous les produits\n"
    "                      minimaux (au plus 64 de chaque), une ligne chacun ; la\n"
    "                      première est celle de --minimal.\n"
    "  --time-limit=SECONDES\n"
    "                      borne la durée des recherches exactes d'une entrée ; à\n"
    "                      la limite, la forme trouvée est suivie de « (minimalité\n"
    "                      non prouvée, au moins K termes) ».\n"
    "  --steps             après le listage, les étapes : la simplification du\n"
    "                      programme loi par loi, puis la méthode de Quine-McCluskey\n"
    "                      pour la somme et pour le produit minimaux.\n"
    "  --circuit=VARIANTE  après le listage, le circuit à deux niveaux, une porte\n"
    "                      par ligne, puis ses comptes : and-or (ET-OU, de la\n"
    "                      somme minimale), or-and (OU-ET, du produit minimal),\n"
    "                      nand (NON-ET seul), nor (NON-OU seul).\n"
    "  --fan-in=K          avec --circuit, des portes d'au plus K entrées (K >= 2).\n"
    "  --export=FICHIER    après un listage complet, écrit FICHIER selon son\n"
    "                      extension : .v (Verilog) ou .vhd (VHDL), une affectation\n"
    "                      par sortie, ou les portes de --circuit ; .svg, le\n"
    "                      tableau de Karnaugh et les boucles de la somme minimale\n"
    "                      (jusqu'à 6 variables), ou le schéma de --circuit ; .png,\n"
    "                      la même image en PNG, noir sur blanc ; .csv, .tex, .md,\n"
    "                      la table de vérité ; .txt, les formes minimales. Par\n"
    "                      lots, FICHIER contient {n}, remplacé par le numéro de\n"
    "                      la ligne.\n"
    "  --loops=product     avec --export=….svg, les boucles du produit minimal.\n"
    "  --output=NOM        avec --export=….svg et plusieurs sorties, celle que\n"
    "                      dessine le tableau (la première sinon).\n"
    "  --pla=FICHIER       lit un fichier PLA de Berkeley (- : l'entrée standard) à\n"
    "                      plusieurs sorties : les comptes de chaque sortie, ses\n"
    "                      formes minimales, puis la « Couverture commune ».\n"
    "  --pla-out=FICHIER   avec --pla, écrit la couverture commune en PLA.\n"
    "  -e, --compare       compare EQUATION1 et EQUATION2 comme fonctions :\n"
    "                      « Équivalentes », ou « Non équivalentes », l'en-tête\n"
    "                      des colonnes, puis une ligne par ligne de table où elles\n"
    "                      diffèrent : les valeurs des variables, celle de\n"
    "                      l'équation 1, celle de l'équation 2 et le produit de la\n"
    "                      ligne.\n"
    "  -f, --file=FICHIER  traitement par lots : une entrée par ligne du fichier\n"
    "                      (- : l'entrée standard), les lignes vides et celles qui\n"
    "                      commencent par # sautées. Avec --table, une ligne est\n"
    "                      l'en-tête, un blanc et la colonne (X=ab 0110). La\n"
    "                      sortie de chaque ligne suit « ==> ligne N : ENTRÉE <== ».\n"
    "  -j, --json          JSON Lines : un objet JSON par entrée, sur une ligne.\n"
    "  -n, --notation=usual\n"
    "                      la notation usuelle : NON avant ET avant OU exclusif avant\n"
    "                      OU, ET implicite (a b, ab), noms de plusieurs lettres\n"
    "                      déclarés (S(a, b, cin) = ...), plusieurs sorties séparées\n"
    "                      par ; ou des fins de ligne, listes de lignes m(...),\n"
    "                      M(...) et d(...) ; écrit la table de vérité et les\n"
    "                      formes minimales de chaque sortie. --notation=program,\n"
    "                      la notation du programme, reste celle par défaut.\n"
    "  -h, --help          affiche cette aide.\n"
    "  -V, --version       affiche la version.\n"
    "  --                  termine les options.\n"
    "\n"
    "Codes de sortie : 0 résolu (le listage sur la sortie standard ; par lots :\n"
    "toutes les lignes) ; 1 erreur dans l'équation ou interruption (par lots : une\n"
    "ligne au moins) ; 2 mauvais usage, fichier illisible, colonne incorrecte ;\n"
    "3 équation sans variable ; 4 équations non équivalentes ; 5 échec d'écriture\n"
    "sur la sortie standard ou d'erreur, qui l'emporte sur tous les autres codes ;\n"
    "6 fichier d'export impossible à écrire (par lots : la ligne compte comme non\n"
    "résolue).\n";

namespace {

// ':' first: a missing value is told apart from an unknown option.
constexpr const char* ShortOptions = ":tc:mejf:n:hV";

// Long options with no short name.
enum LongOnly : int {
    // Numbering starts at 256, above every one-byte character, so that in ParseOptions' switch a
    // long-only option cannot be mistaken for a short letter.
    OptionAll = 256,
    OptionSteps,
    OptionTimeLimit,
    OptionCircuit,
    OptionFanIn,
    OptionExport,
    OptionPla,
    OptionPlaOut,
    OptionLoops,
    OptionOutput,
};

// The null flag pointers make getopt_long return the last field itself, so a long form and its
// letter reach the same case. The size counts 19 options and the all-null entry that ends the
// table for getopt_long: a new option needs the size raised too. Table order is also the order in
// which LongMatches lists candidates.
constexpr std::array<option, 20> LongOptions{{
    {"table", no_argument, nullptr, 't'},
    {"column", required_argument, nullptr, 'c'},
    // A value only after "=": "-m" stays a flag, so that bundles keep working.
    {"minimal", optional_argument, nullptr, 'm'},
    {"all", no_argument, nullptr, OptionAll},
    {"steps", no_argument, nullptr, OptionSteps},
    {"time-limit", required_argument, nullptr, OptionTimeLimit},
    {"circuit", required_argument, nullptr, OptionCircuit},
    {"fan-in", required_argument, nullptr, OptionFanIn},
    {"export", required_argument, nullptr, OptionExport},
    {"pla", required_argument, nullptr, OptionPla},
    {"pla-out", required_argument, nullptr, OptionPlaOut},
    {"notation", required_argument, nullptr, 'n'},
    {"loops", required_argument, nullptr, OptionLoops},
    {"output", required_argument, nullptr, OptionOutput},
    {"compare", no_argument, nullptr, 'e'},
    {"json", no_argument, nullptr, 'j'},
    {"file", required_argument, nullptr, 'f'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
}};

std::string Quoted(std::string_view text) { return "« " + std::string(text) + " »"; }

// How an option that the user wrote is named in a message: "--file" for the
// long form as typed (up to any "="), "-f" for the short one.
std::string WrittenName(const char* argument, int shortName)
{
    // The empty text for a null argument makes the function fall through to the short form.
    const std::string_view text = argument != nullptr ? argument : "";
    // Without "=", find gives npos and substr keeps the whole argument; "--file=x" gives "--file".
    // An abbreviation stays as typed: "--col" is not completed to "--column".
    if (text.starts_with("--")) return std::string(text.substr(0, text.find('=')));
    return std::string("-") + static_cast<char>(shortName);
}

// The long options that begin with the name (without "--"), comma-separated.
std::string LongMatches(std::string_view name, int& count)
{
    // For "f" the result is "--fan-in, --file" with count 2. An exact name is not treated apart:
    // "pla" finds both "pla" and "pla-out", but getopt_long accepts that exact name by itself and
    // no message is needed.
    std::string matches;
    count = 0;
    for (const option& candidate : LongOptions) {
        // The terminating entry has a null name, from which no string_view may be built, so that
        // test comes first.
        if (candidate.name == nullptr || !std::string_view(candidate.name).starts_with(name)) continue;
        matches += (count++ == 0 ? "--" : ", --") + std::string(candidate.name);
    }
    return matches;
}

// The message for getopt_long's '?'. optopt is 0 for an unknown or ambiguous
// long option; one of our letters for a long option given a value it does
// not take (a short one never is); any other letter for an unknown short
// option, which may stand inside a bundle (-zt), so it is named alone.
// `consumed` is the argument getopt_long has just passed.
std::string UnknownOptionMessage(const char* consumed, int shortName)
{
    // Long-only values have no letter in ShortOptions, hence the range test: "--all=x" leaves 256
    // in optopt and counts as ours, as does "--table=1", which leaves 't'.
    const bool ours = shortName >= OptionAll ||
                      (shortName != 0 &&
                       std::string_view(ShortOptions).find(static_cast<char>(shortName)) != std::string_view::npos);
    // Leaves before `consumed` is used. Inside a bundle getopt_long has not yet moved past the
    // argument, so for a first argument "-zt" `consumed` is still the program name.
    if (shortName != 0 && !ours) {
        return "option inconnue " + Quoted(std::string("-") + static_cast<char>(shortName)) + ".";
    }
    const std::string name = WrittenName(consumed, shortName);
    if (ours) return "l'option " + Quoted(name) + " ne prend pas de valeur.";
    const std::string_view text = consumed;
    int count = 0;
    // From here optopt is 0, so the argument is a long one and its name has the two dashes that
    // substr removes. "--c" finds column, circuit and compare and is told as ambiguous; with no
    // match at all, the message below quotes the whole argument, its "=value" included.
    const std::string matches = LongMatches(std::string_view(name).substr(2), count);
    if (count > 1) return "option ambiguë " + Quoted(name) + " (" + matches + ").";
    return "option inconnue " + Quoted(text) + ".";
}

// The option values that mean nothing.
std::optional<std::string> ValueFault(int option, std::string_view value, CliOptions& options)
{
    switch (option) {
    case 'm':
        // Reached only when a value was given. "--minimal=" gives an empty value, not a missing
        // one, and is refused here.
        if (value == "sum") options.sides = MinimalSides::Sum;
        else if (value == "product") options.sides = MinimalSides::Product;
        else return "« --minimal » prend « sum » ou « product », pas " + Quoted(value) + ".";
        return std::nullopt;
    case OptionTimeLimit: {
        // A decimal number of seconds, with a point, as scripts write it
        // whatever the locale; strtod would follow LC_NUMERIC.
        double seconds = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, seconds, std::chars_format::fixed);
        // The whole text must be consumed: "0.5" passes, while "0,5" stops at the comma and "1e3"
        // at the 'e', since the fixed format takes no exponent. from_chars also reads "nan" and
        // "inf": the negated comparison refuses the first, because every comparison with NaN is
        // false, and the upper bound refuses the second.
        if (value.empty() || error != std::errc() || stop != end || !(seconds > 0) || seconds > 1e6) {
            return "« --time-limit » attend une durée en secondes, un nombre décimal plus grand que 0 "
                   "(par exemple 0.5), pas " + Quoted(value) + ".";
        }
        options.timeLimit = seconds;
        return std::nullopt;
    }
    case 'n':
        if (value != "usual" && value != "program") {
            return "« --notation » prend « usual » ou « program », pas " + Quoted(value) + ".";
        }
        // "program" is stored too, so that when the option is repeated the last one decides.
        options.usual = value == "usual";
        return std::nullopt;
    case OptionLoops:
        if (value == "sum") options.loops = FormKind::SumOfProducts;
        else if (value == "product") options.loops = FormKind::ProductOfSums;
        else return "« --loops » prend « sum » ou « product », pas " + Quoted(value) + ".";
        return std::nullopt;
    case OptionCircuit:
        options.circuit = CircuitVariantNamed(value);
        if (!options.circuit) {
            return "« --circuit » prend « and-or », « or-and », « nand » ou « nor », pas " + Quoted(value) + ".";
        }
        return std::nullopt;
    case OptionFanIn: {
        int k = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, k);
        // An integer too large for int comes back as an error, "2.5" stops before the point, and
        // from_chars accepts neither a leading '+' nor blanks. The smallest value stored is 2.
        if (value.empty() || error != std::errc() || stop != end || k < 2) {
            return "« --fan-in » attend un nombre entier d'entrées, au moins 2, pas " + Quoted(value) + ".";
        }
        options.fanIn = k;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// What --export writes, by the file's extension; nothing for a name the
// command line does not write.
std::optional<std::string> ExportFault(const CliOptions& options)
{
    const std::optional<ExportFormat> format = ExportFormatOf(options.exportFile);
    // True when the export draws a Karnaugh map: an image format with no circuit asked, as a
    // circuit takes the image's place. Only then do --loops and --output have something to act on.
    const bool map = (format == ExportFormat::Svg || format == ExportFormat::Png) && !options.circuit;
    // Compares with the default, so only "product" can be caught. This test and the next stand
    // before the return for an empty file name, so that both options are also refused when there
    // is no --export.
    if (options.loops != FormKind::SumOfProducts && !map) {
        return "« --loops » choisit les boucles du tableau de Karnaugh d'un export .svg sans « --circuit ».";
    }
    if (!options.output.empty() && !map) {
        return "« --output » choisit la sortie que dessine un export .svg sans « --circuit ».";
    }
    if (options.exportFile.empty()) return std::nullopt;
    if (!format) {
        return "l'extension de " + Quoted(options.exportFile) +
               " n'est pas connue : .v, .vhd, .svg, .png, .csv, .tex, .md ou .txt.";
    }
    if (options.action == CliOptions::Action::Compare) return "« --export » ne va pas avec « --compare ».";
    if (options.action == CliOptions::Action::Batch && options.exportFile.find("{n}") == std::string::npos) {
        return "par lots, le nom de « --export » contient {n}, remplacé par le numéro de la ligne.";
    }
    return std::nullopt;
}

// The combinations that mean nothing, and the number of operands.
std::optional<std::string> CombinationFault(const CliOptions& options)
{
    // Past this line a column implies table mode, so the later tests that name both are already
    // decided by tableMode. The first fault found is the one told, so the order of the tests
    // chooses the message.
    if (options.column && !options.tableMode) return "l'option « --column » ne va qu'avec « --table ».";
    // NoFanInLimit is the initial value of fanIn and serves as the mark that --fan-in was not
    // given.
    if (options.fanIn != NoFanInLimit && !options.circuit) return "« --fan-in » ne va qu'avec « --circuit ».";
    if (!options.plaOut.empty() && options.action != CliOptions::Action::Pla) {
        return "« --pla-out » ne va qu'avec « --pla ».";
    }
    if (std::optional<std::string> fault = ExportFault(options)) return fault;
    // Stands before the switch because it holds for several actions: solving, comparing and
    // batches may all use the usual notation, but without a table typed by hand.
    if (options.usual) {
        if (options.tableMode || options.column) {
            return "la notation usuelle donne ses sorties par leurs équations ou leurs listes de lignes : sans "
                   "« --table » ni « --column ».";
        }
        if (options.action == CliOptions::Action::Pla) return "« --pla » lit un fichier PLA, pas la notation usuelle.";
    }
    switch (options.action) {
    case CliOptions::Action::Compare:
        // --all needs no test of its own, since ParseOptions sets minimal along with it.
        if (options.tableMode || options.column || options.minimal) {
            return "« --compare » compare deux équations : sans « --table », « --column » ni « --minimal ».";
        }
        if (options.steps || options.circuit || options.timeLimit) {
            return "« --compare » ne prend ni « --steps », ni « --circuit », ni « --time-limit ».";
        }
        if (options.operands.size() != 2) return "« --compare » attend deux équations.";
        return std::nullopt;
    case CliOptions::Action::Pla:
        if (options.tableMode || options.column) return "« --pla » lit sa table dans le fichier : sans « --table ».";
        if (options.steps || options.all) return "« --steps » et « --all » ne vont pas avec « --pla ».";
        if (!options.operands.empty()) return "avec « --pla », les entrées viennent du fichier, pas des arguments.";
        return std::nullopt;
    case CliOptions::Action::Batch:
        // Only --table with --column gets this far; a column alone was refused at the top. Table
        // mode itself is allowed, each line then carrying its header and its column.
        if (options.column) return "avec « --file », chaque ligne donne sa colonne : pas de « --column ».";
        if (!options.operands.empty())
            return "avec « --file », les entrées viennent du fichier, pas des arguments.";
        return std::nullopt;
    // Only Solve comes here, because ParseOptions returns at once for Help and Version. Table mode
    // needs its operand too, the header that names the result and the variables.
    default:
        if (options.operands.empty()) return "il manque l'équation à tester.";
        // The usual cause is a shell that splits an unquoted equation at its blanks: X=a + b
        // arrives as three operands.
        if (options.operands.size() > 1)
            return "une seule équation est attendue (mettez-la entre apostrophes).";
        return std::nullopt;
    }
}

}  // namespace

// One pass over the arguments, then the checks on the whole. getopt_long keeps its place in global
// variables (optind, optarg, optopt), so two calls must not overlap in different threads.
std::variant<CliOptions, UsageMessage> ParseOptions(const std::vector<std::string_view>& arguments)
{
    // getopt_long reorders its array: it gets copies.
    std::vector<std::string> texts{"kalvorin-cli"};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `texts`, so that vector must be complete before this
    // loop and must not grow after it. The first string stands for the program name, which
    // getopt_long skips, and the null pointer closes the array as in main.
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(texts.size());

    CliOptions options;
    // Kept apart from options.action until the walk is over, so that a conflict is seen whichever
    // option came first instead of the last one silently winning.
    bool compare = false;
    bool batch = false;
    bool pla = false;
    optind = 0;  // a full restart: the tests and the fuzz target parse many times
    opterr = 0;  // the messages are ours, in French
    for (;;) {
        const int found = getopt_long(argc, argv.data(), ShortOptions, LongOptions.data(), nullptr);
        if (found == -1) break;
        switch (found) {
        case 't': options.tableMode = true; break;
        case 'c': options.column = optarg; break;
        case 'm':
            options.minimal = true;
            // A bare -m or --minimal leaves sides alone: after "--minimal=sum -m" it is still Sum.
            if (optarg == nullptr) break;
            if (std::optional<std::string> fault = ValueFault(found, optarg, options)) return UsageMessage{*fault};
            break;
        // Says nothing of sides, so "--all --minimal=sum" keeps both settings.
        case OptionAll: options.all = options.minimal = true; break;
        case OptionSteps: options.steps = true; break;
        case 'n':
        case OptionLoops:
        case OptionTimeLimit:
        case OptionCircuit:
        case OptionFanIn:
            if (std::optional<std::string> fault = ValueFault(found, optarg, options)) return UsageMessage{*fault};
            break;
        case OptionExport: options.exportFile = optarg; break;
        case OptionPla:
            pla = true;
            // The same field serves --file; the test that refuses the two together is what keeps
            // its meaning clear.
            options.file = optarg;
            break;
        case OptionPlaOut: options.plaOut = optarg; break;
        case OptionOutput: options.output = optarg; break;
        case 'e': compare = true; break;
        case 'j': options.json = true; break;
        case 'f':
            batch = true;
            options.file = optarg;
            break;
        // Returns without the checks that follow, so help is given even beside options that would
        // not go together. A fault met earlier in the walk has already returned its message.
        case 'h': options.action = CliOptions::Action::Help; return options;
        case 'V': options.action = CliOptions::Action::Version; return options;
        case ':':
            // A value can be missing only at the end of the arguments, so getopt_long has passed
            // the argument concerned and optind - 1 is its index. For "-tc" the name told is "-c",
            // from optopt.
            return UsageMessage{"l'option " + Quoted(WrittenName(argv[optind - 1], optopt)) +
                                " attend une valeur."};
        default: return UsageMessage{UnknownOptionMessage(argv[optind - 1], optopt)};
        }
    }
    // By now getopt_long has moved the operands behind the options and optind is the first of
    // them; what follows "--" is among them, even when it begins with a dash.
    for (int i = optind; i < argc; ++i) options.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
    if (compare && batch) return UsageMessage{"« --compare » et « --file » ne vont pas ensemble."};
    if (pla && (compare || batch)) {
        return UsageMessage{"« --pla » ne va ni avec « --compare » ni avec « --file »."};
    }
    if (compare) options.action = CliOptions::Action::Compare;
    if (batch) options.action = CliOptions::Action::Batch;
    if (pla) options.action = CliOptions::Action::Pla;
    // Runs last because it needs the final action and the complete operands.
    if (std::optional<std::string> fault = CombinationFault(options)) return UsageMessage{*fault};
    return options;
}

}  // namespace kalvorin
