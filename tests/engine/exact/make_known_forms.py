#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes known_forms.txt: minimal forms of functions of 5 to 8 variables,
found apart from the engine, for minimal_forms_test.

Run once, by hand, where COIN-OR's integer-programming solver is installed
(Debian: apt-get install coinor-cbc); the tests read the file it writes and
need neither this script nor the solver:

    tests/engine/exact/make_known_forms.py > tests/engine/exact/known_forms.txt

Nothing here comes from the engine. The primes are found by trying every
cube (3^n of them) against the rows; the least cost is found by the solver,
terms first (each prime a 0/1 variable, each row to cover a constraint),
then literals with the terms fixed; the tie-break of minimal_forms.h (the
first cover of least cost in term order) by deciding the primes one by
one in term order: a prime is taken when some cover of least cost holds it
with the choices made so far, and the solver answers each such question.
"""

import os
import random
import subprocess
import sys
import tempfile

# The functions: (name, column). Random ones are seeded; the structured ones
# are rules on the row numbers; the first three are columns where slips in the
# search of small parts once changed the product.
def Functions():
    functions = [
        ("SmallPartsSixA", "0000000000000000000000000001000010000101100101000100000000011000"),
        ("SmallPartsSixB", "1000010000010100000000010000110011001001100000100110000010000101"),
        ("SmallPartsSixC", "0010000000000000010000000100000010000001000000000000001000000000"),
    ]
    # Random functions of 8 variables where those slips changed a form: the
    # sum of the first (a third of its rows don't-care), the product of the
    # others.
    functions += [
        ("SmallPartsEightA",
         "0111xx11xxxx01xxx11000011xx010x0xx0x1101x0011x0x0x0x000xxxx11100010x11100xxxx010xxx001xxx0x0111x01101111x0"
         "01x0x1xx0xx0x00x100x100x10xx11010110xx001x11x1xx111x01xxxxxx011x001x0x00x0x0xx010x01x00x00x1x111010xx11x0x"
         "00011xxx00xx0xxx001x01x11xx10xx1x0x11xxx000x"),
        ("SmallPartsEightB",
         "0000000000100001000100001001000010000000101100100000000001100001100000100001001000000001111111000000000000"
         "1001100000010000100100100000010000111000000000000010000110101000000110000110000100100101010000100110100100"
         "00010000110001010110101000011010000101000000"),
        ("SmallPartsEightC",
         "0001111001011011010000101011010010000110110001111010001011110011001001000111101011110110011111001100100110"
         "1101110001010111110100001110101110110011100000101010011001010010110111011010000100011011000111111000110011"
         "10111111110100101111001110011010011100110110"),
        ("SmallPartsEightD",
         "0100100100000010000010000100000001001000010011100000100101001000010010000101110110110100000001000000000000"
         "0000000010100000100001110000110110001010100100010000000011000100010110000110000110010000001101000000100101"
         "11000000010010011001111110000100000111010000"),
    ]
    random_source = random.Random(2124)
    for n in (5, 6, 7, 8):
        for kind in ("half", "third-dc", "sparse", "dense-dc"):
            column = []
            for _ in range(1 << n):
                x = random_source.random()
                if kind == "half":
                    column.append("1" if x < 0.5 else "0")
                elif kind == "third-dc":
                    column.append("x" if x < 1 / 3 else "1" if random_source.random() < 0.5 else "0")
                elif kind == "sparse":
                    column.append("1" if x < 0.3 else "0")
                else:
                    column.append("x" if x < 0.2 else "1" if random_source.random() < 0.7 else "0")
            functions.append((f"Random{n}{kind.title().replace('-', '')}", "".join(column)))

    def rule(n, holds):
        return "".join("1" if holds(row) else "0" for row in range(1 << n))

    weight = lambda row: bin(row).count("1")
    for n, m in ((6, 3), (6, 5), (7, 3), (7, 5), (7, 6), (7, 7), (8, 11)):
        functions.append((f"Multiples{m}Of{n}", rule(n, lambda row, m=m: row % m == 0)))
    functions.append(("AtLeastThreeOfSix", rule(6, lambda row: weight(row) >= 3)))
    functions.append(("ExactlyTwoOrFiveOfSeven", rule(7, lambda row: weight(row) in (2, 5))))
    functions.append(("PrimesBelow128", rule(7, lambda row: row > 1 and all(row % d for d in range(2, row)))))
    functions.append(("SixInSevenOrAllOfFive",
                      rule(7, lambda row: weight(row) == 6 or (row & 0b11111) == 0b11111)))
    # Sums of two 3-bit numbers in 6 variables: the middle bit of the sum.
    functions.append(("AdderMiddleBitSix", rule(6, lambda row: (((row >> 3) + (row & 7)) >> 1) & 1)))
    # A third of the rows don't-care on a parity of seven: the cover the
    # tie-break picks among many of equal cost.
    parity = rule(7, lambda row: weight(row) % 2 == 1)
    functions.append(("ParitySevenDontCareEveryThird",
                      "".join("x" if row % 3 == 0 else parity[row] for row in range(128))))
    return functions


def CubeRows(n, fixed, values):
    rows = 0
    for row in range(1 << n):
        if row & fixed == values:
            rows |= 1 << row
    return rows


def TermKey(n, fixed, values):
    # Table order, the first variable the most significant bit: 0, 1, absent.
    key = []
    for i in range(n):
        bit = n - 1 - i
        key.append(2 if not (fixed >> bit) & 1 else (values >> bit) & 1)
    return tuple(key)


def CubeText(n, fixed, values):
    return "".join("-" if key == 2 else str(key) for key in TermKey(n, fixed, values))


class Cubes:
    def __init__(self, n):
        self.n = n
        self.all = []
        for fixed in range(1 << n):
            values = fixed
            while True:
                self.all.append((fixed, values, CubeRows(n, fixed, values)))
                if values == 0:
                    break
                values = (values - 1) & fixed
        self.rows = {(f, v): r for f, v, r in self.all}

    def Primes(self, allowed):
        primes = []
        for fixed, values, rows in self.all:
            if rows & ~allowed:
                continue
            larger = [(fixed & ~(1 << b), values & ~(1 << b)) for b in range(self.n) if (fixed >> b) & 1]
            if any(not (self.rows[c] & ~allowed) for c in larger):
                continue
            primes.append((fixed, values, rows))
        primes.sort(key=lambda p: TermKey(self.n, p[0], p[1]))
        return primes


class Solver:
    """The covering problem of some rows by some primes, through cbc."""

    def __init__(self, primes, to_cover):
        self.primes = primes
        self.rows = [r for r in range(256) if (to_cover >> r) & 1]
        self.literals = [bin(fixed).count("1") for fixed, _, _ in primes]

    def Solve(self, objective, fixed_sums, fixed_values):
        """Minimises `objective` (one weight per prime) under the rows and
        `fixed_sums` [(weights, total)] and `fixed_values` {prime: 0 or 1};
        the optimal value and a solution, or None when infeasible."""
        lines = ["Minimize", " obj: " + Sum(objective) if any(objective) else " obj: 0 x0", "Subject To"]
        for row in self.rows:
            holders = [i for i, p in enumerate(self.primes) if (p[2] >> row) & 1]
            lines.append(f" r{row}: " + " + ".join(f"x{i}" for i in holders) + " >= 1")
        for k, (weights, total) in enumerate(fixed_sums):
            lines.append(f" s{k}: {Sum(weights)} = {total}")
        for i, value in fixed_values.items():
            lines.append(f" f{i}: x{i} = {value}")
        lines.append("Binary")
        lines.extend(f" x{i}" for i in range(len(self.primes)))
        lines.append("End")
        with tempfile.TemporaryDirectory() as folder:
            model = os.path.join(folder, "cover.lp")
            solution = os.path.join(folder, "cover.sol")
            with open(model, "w") as f:
                f.write("\n".join(lines) + "\n")
            subprocess.run(["cbc", model, "solve", "solu", solution], check=True, capture_output=True)
            with open(solution) as f:
                status = f.readline()
                if not status.startswith("Optimal"):
                    if "nfeasible" in status:
                        return None
                    raise RuntimeError(status)
                chosen = set()
                for line in f:
                    parts = line.split()
                    if parts[1].startswith("x") and float(parts[2]) > 0.5:
                        chosen.add(int(parts[1][1:]))
        value = sum(objective[i] for i in chosen)
        return value, chosen

    def Minimum(self):
        """The chosen cover: its prime numbers, ascending."""
        if not self.rows:
            return []
        ones = [1] * len(self.primes)
        terms, _ = self.Solve(ones, [], {})
        literals, chosen = self.Solve(self.literals, [(ones, terms)], {})
        least = [(ones, terms), (self.literals, literals)]
        decided = {}
        for i in range(len(self.primes)):
            if i in chosen:
                decided[i] = 1
                continue
            trial = dict(decided)
            trial[i] = 1
            found = self.Solve([0] * len(self.primes), least, trial)
            if found is None:
                decided[i] = 0
            else:
                decided[i] = 1
                chosen = found[1]
            # Every prime before i is decided: a solution that keeps them
            # serves for the next question.
        return sorted(i for i, v in decided.items() if v == 1)


def Sum(weights):
    return " + ".join(f"{w} x{i}" for i, w in enumerate(weights) if w) or "0 x0"


def Side(cubes, n, column, target):
    to_cover = sum(1 << r for r, c in enumerate(column) if c == target)
    allowed = to_cover | sum(1 << r for r, c in enumerate(column) if c == "x")
    primes = cubes.Primes(allowed)
    cover = Solver(primes, to_cover).Minimum()
    terms = [CubeText(n, primes[i][0], primes[i][1]) for i in cover]
    if target == "0" and all(c == "x" for c in column):
        terms = ["-" * n]
    literals = sum(len(t) - t.count("-") for t in terms)
    return f"{len(terms)} {literals} {','.join(terms) if terms else 'none'}"


def main():
    print("# Minimal forms found by make_known_forms.py (see there how): one function a line,")
    print("# name, column (row 0 first), then the sum and the product, each as its terms,")
    print("# its literals and its cover in term order (cubes as 0, 1 and - in table order).")
    cubes = {}
    for name, column in Functions():
        n = len(column).bit_length() - 1
        if n not in cubes:
            cubes[n] = Cubes(n)
        sum_side = Side(cubes[n], n, column, "1")
        product_side = Side(cubes[n], n, column, "0")
        print(f"{name} {column} {sum_side} {product_side}", flush=True)
        print(name, file=sys.stderr)


if __name__ == "__main__":
    main()
