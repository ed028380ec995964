#pragma once
// The figures a benchmark run ends with: what was measured, the target, and whether it is met. Both
// benchmark programs add their rows to one file, so that the run ends with a single table.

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
