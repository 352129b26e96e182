#pragma once
// The year of the system's clock, the same code on every system.

// The current year, in UTC: a run made on New Year's Eve may count the year
// that begins a few hours early or late, which moves no one's protection by
// more than a day.
int CurrentYear();
