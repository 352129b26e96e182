/*
 * Keeps one current budget per thread; each scope puts back its predecessor, so nested scopes must
 * end innermost first.
 */
#include "StoreBudget.h"

#include <utility>

namespace {

thread_local TStoreBudget* current = nullptr;

}  // namespace

TStoreBudgetScope::TStoreBudgetScope(TStoreBudget& budget) : previous_(std::exchange(current, &budget)) {}

TStoreBudgetScope::~TStoreBudgetScope() { current = previous_; }

TStoreBudget* CurrentStoreBudget() { return current; }
