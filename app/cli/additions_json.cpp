// SPDX-License-Identifier: MIT
#include "additions_json.h"

#include "additions_text.h"
#include "single_run.h"
#include "utf8.h"

namespace kalvorin {

namespace {

// Builds the JSON members that the options add to a solved input: minimal forms, all solutions,
// the circuit and the steps. AddAdditions is where they come together: it reads the results held
// by the solver and leaves out those that are absent. DerivationSideJson serves both the sum and
// the product, and CircuitJson describes the gates. Primes and gates are named from their index in
// the same way throughout, so a reader can match the parts to each other.
std::string Text(std::u16string_view text) { return Utf16ToUtf8(text); }

Json RowList(const RowSet& rows)
{
    // Starting from an array makes an empty set come out as [] and not as null.
    Json list = Json::array();
    for (int row : rows.Rows()) list.push_back(row);
    return list;
}

std::string Cube8(const Cube& cube, int variables) { return Text(CubeText(cube, variables)); }

// The keys are what readers of the JSON match on, so renaming one changes the format. The return
// after the switch only serves a value outside the cases.
std::string_view GateKindKey(GateKind kind)
{
    switch (kind) {
    case GateKind::Not: return "not";
    case GateKind::And: return "and";
    case GateKind::Or: return "or";
    case GateKind::Nand: return "nand";
    case GateKind::Nor: return "nor";
    }
    return "not";
}

// Names where a gate input or an output comes from. Gate indexes start at 0 and names at 1, so
// index 0 is "G1", the numbering CircuitJson gives its gates. An input index must lie within
// design.inputs; it is not checked here.
std::string SignalName(const Signal& signal, const Design& design)
{
    switch (signal.source) {
    case SignalSource::Zero: return "0";
    case SignalSource::One: return "1";
    case SignalSource::Input: return Text(design.inputs[static_cast<std::size_t>(signal.index)]);
    case SignalSource::Gate: return "G" + std::to_string(signal.index + 1);
    }
    return "0";
}

std::string_view LawKey(GreedyLaw law)
{
    switch (law) {
    case GreedyLaw::Merge: return "merge";
    case GreedyLaw::Absorption: return "absorption";
    case GreedyLaw::Duplicate: return "duplicate";
    case GreedyLaw::Factoring: return "factoring";
    case GreedyLaw::Opposite: return "opposite";
    case GreedyLaw::DeMorgan: return "de_morgan";
    }
    return "merge";
}

Json GreedyJson(const GreedySteps& steps)
{
    Json list = Json::array();
    for (const GreedyStep& step : steps.steps) {
        // Each inner pair starts with a string, so the library builds an object from these braces
        // and not an array.
        list.push_back({{"law", LawKey(step.law)},
                        {"change", Text(step.change)},
                        {"before", Text(step.before)},
                        {"after", Text(step.after)},
                        {"of_complement", step.ofComplement}});
    }
    return {{"complement", steps.complement}, {"start", Text(steps.start)}, {"steps", std::move(list)}};
}

std::string_view ReductionKey(ReductionKind kind)
{
    switch (kind) {
    case ReductionKind::SecondaryEssential: return "secondary_essential";
    case ReductionKind::DominatedPrime: return "dominated_prime";
    case ReductionKind::DominatingRow: return "dominating_row";
    case ReductionKind::EmptyPrime: return "empty_prime";
    }
    return "empty_prime";
}

// The numbers are indexes into the side's primes, so the names agree with those in the "primes"
// list.
Json PrimeNames(const std::vector<int>& primes)
{
    Json names = Json::array();
    for (int p : primes) names.push_back(Text(PrimeName(p)));
    return names;
}

// Groups the terms of the first column by their number of ones. A new group opens whenever the
// count changes, so terms with equal counts must stand together: counts 0, 1, 1, 2 give three
// groups, but 1, 2, 1 would give the group for 1 twice.
Json Groups(const DerivationSide& side)
{
    Json groups = Json::array();
    if (side.columns.empty()) return groups;
    // No term has -1 ones, so the first term opens a group and groups.back() has something to
    // refer to.
    int current = -1;
    for (const MergedTerm& term : side.columns[0].terms) {
        if (term.ones != current) {
            groups.push_back({{"ones", term.ones}, {"rows", Json::array()}});
            current = term.ones;
        }
        // A cube of the first column has not been merged and stands for a single row, so its
        // values are the row number.
        groups.back()["rows"].push_back({{"row", term.cube.values},
                                         {"cube", Cube8(term.cube, side.variables)},
                                         {"dont_care", term.dontCareOnly},
                                         {"used", term.used}});
    }
    return groups;
}

// Lists the columns made by merging. It starts at column 1 because Groups writes column 0, so the
// first entry here is side.columns[1]; with fewer than two columns the result is [].
Json Merges(const DerivationSide& side)
{
    Json merges = Json::array();
    for (std::size_t c = 1; c < side.columns.size(); ++c) {
        Json column = Json::array();
        for (const MergedTerm& term : side.columns[c].terms) {
            // The braces after "from" hold two plain values and not key and value pairs, so they
            // become an array of two.
            Json entry = {{"cube", Cube8(term.cube, side.variables)},
                          {"rows", RowList(term.cube.Rows(side.variables))},
                          {"from", {term.from[0], term.from[1]}},
                          {"used", term.used}};
            // A negative index means that the term has no prime name; the key is then left out,
            // not set to null.
            if (term.prime >= 0) entry["prime"] = Text(PrimeName(term.prime));
            column.push_back(std::move(entry));
        }
        merges.push_back(std::move(column));
    }
    return merges;
}

// Lists the reductions in the order they were made. A field that a step does not use is left out,
// so a reader must test for a key first. Prime 0 and row 0 are real values, which is why the tests
// are >= 0.
Json Reductions(const DerivationSide& side)
{
    Json list = Json::array();
    for (const Reduction& step : side.reductions) {
        Json entry = {{"kind", ReductionKey(step.kind)}};
        if (step.prime >= 0) entry["prime"] = Text(PrimeName(step.prime));
        if (step.byPrime >= 0) entry["by_prime"] = Text(PrimeName(step.byPrime));
        if (step.row >= 0) entry["row"] = step.row;
        if (step.byRow >= 0) entry["by_row"] = step.byRow;
        if (!step.rows.Empty()) entry["rows"] = RowList(step.rows);
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

// Writes one side of the derivation, from the groups to the solutions. The keys "core", "petrick"
// and "search" appear only when the side has them; the others are there even when their lists are
// empty.
Json DerivationSideJson(const DerivationSide& side)
{
    Json d;
    d["groups"] = Groups(side);
    d["merges"] = Merges(side);
    Json primes = Json::array();
    for (std::size_t p = 0; p < side.primes.size(); ++p) {
        primes.push_back({{"name", Text(PrimeName(static_cast<int>(p)))},
                          {"cube", Cube8(side.primes[p].cube, side.variables)},
                          {"rows", RowList(side.primes[p].rows)}});
    }
    d["primes"] = std::move(primes);
    Json essentials = Json::array();
    // This object is keyed by prime name, while the list beside it keeps the order of the
    // essentials. With none, they stay {} and [].
    Json essentialRows = Json::object();
    for (const EssentialPrime& essential : side.essentials) {
        const std::string name = Text(PrimeName(essential.prime));
        essentials.push_back(name);
        essentialRows[name] = RowList(essential.ownRows);
    }
    d["essentials"] = std::move(essentials);
    d["essential_rows"] = std::move(essentialRows);
    d["reductions"] = Reductions(side);
    if (!side.coreRows.Empty()) {
        d["core"] = {{"rows", RowList(side.coreRows)}, {"primes", PrimeNames(side.corePrimes)}};
    }
    // In Petrick's method a sum lists the primes that can cover one row, and a product is one
    // choice of primes that covers all the rows concerned.
    if (side.petrick) {
        Json sums = Json::array();
        for (const std::vector<int>& sum : side.petrick->sums) sums.push_back(PrimeNames(sum));
        Json products = Json::array();
        for (const std::vector<int>& product : side.petrick->products) products.push_back(PrimeNames(product));
        d["petrick"] = {{"rows", side.petrick->rows},
                        {"sums", std::move(sums)},
                        {"products", std::move(products)},
                        {"cheapest", side.petrick->cheapest}};
    }
    if (side.search) {
        d["search"] = {{"chosen", PrimeNames(side.search->chosen)},
                       {"terms", side.search->cost.terms},
                       {"literals", side.search->cost.literals},
                       {"disjoint_rows", side.search->disjointRows}};
    }
    Json solutions = Json::array();
    for (const std::vector<int>& solution : side.solutions) solutions.push_back(PrimeNames(solution));
    d["solutions"] = std::move(solutions);
    // The count can be larger than the list above when not every solution is held; AddAdditions
    // tests for the same difference.
    d["solution_count"] = side.solutionCount;
    d["solution_count_exact"] = side.solutionCountExact;
    d["shown"] = side.shown;
    return d;
}

// A gate's name is its place in circuit.gates, and SignalName refers to gates by that place, so
// the order must not change here. Circuit outputs and design outputs are matched by index, so the
// design needs at least as many outputs as the circuit.
Json CircuitJson(const Circuit& circuit, const Design& design)
{
    Json gates = Json::array();
    for (std::size_t g = 0; g < circuit.gates.size(); ++g) {
        Json inputs = Json::array();
        for (const Signal& input : circuit.gates[g].inputs) inputs.push_back(SignalName(input, design));
        gates.push_back({{"name", "G" + std::to_string(g + 1)},
                         {"kind", GateKindKey(circuit.gates[g].kind)},
                         {"inputs", std::move(inputs)}});
    }
    Json outputs = Json::array();
    for (std::size_t o = 0; o < circuit.outputs.size(); ++o) {
        outputs.push_back({{"name", Text(design.outputs[o].name)}, {"from", SignalName(circuit.outputs[o], design)}});
    }
    const CircuitCounts counts = circuit.Counts();
    Json byKind = Json::object();
    // k serves both as the enumerator and as the index into gatesOfKind, so the gate kinds must be
    // numbered from 0 without gaps. Kinds with no gate are left out: a circuit of two Nand gates
    // gives {"nand": 2}.
    for (int k = 0; k < GateKindCount; ++k) {
        if (counts.gatesOfKind[static_cast<std::size_t>(k)] > 0) {
            byKind[std::string(GateKindKey(static_cast<GateKind>(k)))] = counts.gatesOfKind[static_cast<std::size_t>(k)];
        }
    }
    return {{"variant", CircuitVariantName(circuit.variant)},
            {"fan_in", circuit.fanIn},
            {"gates", std::move(gates)},
            {"outputs", std::move(outputs)},
            {"counts",
             {{"gates", counts.gates}, {"by_kind", std::move(byKind)}, {"inputs", counts.gateInputs},
              {"levels", counts.levels}}}};
}

// Adds members to the object in place and leaves its other members as they are. An option whose
// result the solver does not hold adds no key, apart from the steps, which need only the greedy
// list.
void AddAdditions(Json& object, const InputSolver& solver)
{
    const InputOptions& options = solver.Options();
    // Each flag is tested against the opposite side, so both are true unless one side alone was
    // asked for: with Sum, the first is true and the second false.
    const bool sum = options.sides != MinimalSides::Product;
    const bool product = options.sides != MinimalSides::Sum;
    const std::u16string name = solver.ResultName();
    const std::u16string variables = solver.VariableNames();
    if (options.minimal && solver.Minimal()) {
        const MinimalForms& forms = *solver.Minimal();
        Json minimal = Json::object();
        Json unproven = Json::object();
        if (sum) minimal["sop"] = Text(FormText(name, variables, forms.sum));
        if (product) minimal["pos"] = Text(FormText(name, variables, forms.product));
        // A form not proven minimal is still written under "minimal"; the same key under
        // "unproven" gives the lower bound on its number of terms.
        if (sum && !solver.Proofs().sum.proven) {
            unproven["sop"] = {{"lower_bound", solver.Proofs().sum.lowerBoundTerms}};
        }
        if (product && !solver.Proofs().product.proven) {
            unproven["pos"] = {{"lower_bound", solver.Proofs().product.lowerBoundTerms}};
        }
        object["minimal"] = std::move(minimal);
        // When the key is missing, every form written above was proven.
        if (!unproven.empty()) object["unproven"] = std::move(unproven);
    }
    if (options.all && solver.Derived()) {
        Json solutions = Json::object();
        const auto add = [&](const DerivationSide& side, const std::string& key) {
            Json forms = Json::array();
            for (const TwoLevelForm& form : SolutionForms(side)) forms.push_back(Text(FormText(name, variables, form)));
            solutions[key] = std::move(forms);
            // The count is written only when some solutions are not held: 40 solutions with 16
            // held give "sop_count": 40. Otherwise the length of the list is the count.
            if (side.solutionCount > side.solutions.size()) {
                solutions[key + "_count"] = side.solutionCount;
                solutions[key + "_count_exact"] = side.solutionCountExact;
            }
        };
        if (sum) add(solver.Derived()->sum, "sop");
        if (product) add(solver.Derived()->product, "pos");
        object["solutions"] = std::move(solutions);
    }
    if (options.circuit && solver.Network()) object["circuit"] = CircuitJson(*solver.Network(), solver.AsDesign());
    if (options.steps) {
        Json steps = {{"greedy", GreedyJson(solver.Greedy())}};
        // Both sides are written when there is a derivation, whichever side the options chose for
        // the forms above.
        if (solver.Derived()) {
            steps["sum"] = DerivationSideJson(solver.Derived()->sum);
            steps["product"] = DerivationSideJson(solver.Derived()->product);
        }
        object["steps"] = std::move(steps);
    }
}

}  // namespace kalvorin
