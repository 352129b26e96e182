#pragma once
// How long the store work of one user action may take in all. Each store
// operation waits up to two seconds for another program's lock; an action of
// many operations (the start-up, a showing of the information window) would
// add those waits up while the user looks at a frozen window. Within the
// scope of a budget the operations together take at most the budget; once it
// is spent, the remaining ones fail at once, silently, as any store failure.

#include <chrono>

class TStoreBudget {
 public:
  static constexpr std::chrono::milliseconds kPerAction{2000};

  explicit TStoreBudget(std::chrono::steady_clock::duration total = kPerAction) : left_(total) {}

  // What is left of the budget; zero or less once it is spent.
  std::chrono::steady_clock::duration Left() const { return left_; }
  void Spend(std::chrono::steady_clock::duration time) { left_ -= time; }

 private:
  std::chrono::steady_clock::duration left_;
};

// Makes budget the one that the store operations of this thread draw on, for
// as long as the scope lives; the one before is in force again afterwards.
class TStoreBudgetScope {
 public:
  explicit TStoreBudgetScope(TStoreBudget& budget);
  ~TStoreBudgetScope();
  TStoreBudgetScope(const TStoreBudgetScope&) = delete;
  TStoreBudgetScope& operator=(const TStoreBudgetScope&) = delete;

 private:
  TStoreBudget* previous_;
};

// The budget in force on this thread; nullptr outside every scope.
TStoreBudget* CurrentStoreBudget();
