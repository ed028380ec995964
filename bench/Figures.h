#pragma once
// The figures a benchmark run ends with: what was measured, the target, and whether it is met. Both
// benchmark programs add their rows to one file, so that the run ends with a single table.

#include <cstddef>
#include <string>
#include <vector>

enum class Verdict { Met, Missed, NoTarget };

struct FigureRow {
    std::string Figure;
    std::string Measured;
    std::string Target;
    Verdict Outcome = Verdict::NoTarget;
};

class FigureTable {
public:
    void Add(std::string figure, std::string measured, std::string target, Verdict outcome);
    // Met when `met`, missed otherwise.
    void Check(std::string figure, std::string measured, std::string target, bool met) {
        Add(std::move(figure), std::move(measured), std::move(target), met ? Verdict::Met : Verdict::Missed);
    }
    void Print(const std::string& title) const;
    // Appends the rows, one a line with tabs between the columns; false when the file cannot be written.
    bool AppendTo(const std::string& path) const;

private:
    std::vector<FigureRow> Rows;
};

const char* VerdictText(Verdict outcome);
// A number with `decimals` places, and a unit after a blank when one is given.
std::string Fixed(double value, int decimals, const char* unit = "");

// A figure measured in repeated runs: the median and the least and largest value. Every figure of the
// tables is one of these, never the best single run.
struct Spread {
    double Median = 0;  // of an even count, the mean of the two middle values
    double Least = 0;
    double Most = 0;
    std::size_t Runs = 0;
};
Spread SpreadOf(std::vector<double> values);
// Every value of the spread multiplied by `factor`.
Spread Scaled(const Spread& spread, double factor);
// "2.31 ns/game (2.20-2.45)": the median, the least and the largest value.
std::string Fixed(const Spread& spread, int decimals, const char* unit = "");
