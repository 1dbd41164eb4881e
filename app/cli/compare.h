// SPDX-License-Identifier: MIT
// --compare EQUATION1 EQUATION2: the two equations checked as single runs
// check them, then compared as functions over the union of their variables.
// An equation without variables is compared as its constant.
#pragma once

#include <string>
#include <vector>

#include "single_run.h"

namespace kalvorin {

struct CompareRow {
    unsigned row;  // in the table of the union of the variables, 0 first
    char first;    // each equation's value there, '0' or '1'
    char second;
};

struct Comparison {
    int exit = ExitCompleted;  // 0 equivalent, 4 not, 1 or 2 for a fault
    // A fault: the faulty equation (1 or 2; 0 when they hold more than 8
    // variables together) and its report.
    int faultyEquation = 0;
    std::optional<InputReport> fault;
    std::string variables;  // once compared: the union, one lower-case letter each, sorted
    std::string names[2];   // once compared: each equation's result name as its listing writes it
    std::vector<CompareRow> differences;
    // The usual notation: the union of the inputs by name, in place of
    // `variables`: the first equation's, then the second's other ones.
    std::vector<std::u16string> inputNames;
};

Comparison CompareEquations(std::string_view first, std::string_view second);
// The fault of two equations that hold more than 8 variables together.
Comparison TooManyVariables();

// The same for two inputs in the usual notation of one output each; rows
// where either is a don't-care are no difference.
Comparison CompareUsualEquations(std::string_view first, std::string_view second);

// The heading over the differing rows, in the listing's column style: the
// variables, then the two result names, " a | b | X | Y". Two equal names
// get their equation's number, the letter still over its column:
// " a | b | X1| X2". With its line end.
std::string DifferenceHeading(const Comparison& comparison);

// A differing row as a listing row writes its values (" 0 | 1 |"), then each
// equation's value and the row's product term: " 0 | 1 | 1 | 0 ---> /a.b",
// with its line end.
std::string DifferenceLine(const std::string& variables, const CompareRow& difference);

// The same two in the usual notation's table style, each column as wide as
// its name: " a | b | cin | S | T" and " 0 | 1 | 0   | 1 | 0 ---> /a.b./cin".
std::string UsualDifferenceHeading(const Comparison& comparison);
std::string UsualDifferenceLine(const Comparison& comparison, const CompareRow& difference);

}  // namespace kalvorin
