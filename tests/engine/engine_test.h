// SPDX-License-Identifier: MIT
// The fixture of the engine tests that go through a whole run.
#pragma once

#include <gtest/gtest.h>

#include "engine.h"
#include "outcome_printer.h"
#include "reference_evaluator.h"
#include "scripted_host.h"
#include "string_functions.h"

namespace kalvorin::test {

inline const SolveOutcome CompletedRun{RunEnd::Completed, {}, 0};

class EngineTest : public ::testing::Test {
protected:
    // The "Résoudre" entry on an input line as the user typed it.
    void Solve(std::u16string_view typed, bool equationMode = true)
    {
        outcome = run.Solve(host, RemoveSpaces(typed), equationMode);
    }

    ScriptedHost host;
    SolveRun run;
    SolveOutcome outcome;
};

}  // namespace kalvorin::test
