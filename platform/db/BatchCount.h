#pragma once
// The rows the lists of a batch affected, as executeBatch gives them: their sum, and each list's
// when the caller asks for them.
#include <vector>

namespace db {

struct BatchCount {
    explicit BatchCount(std::vector<int> *each) : each(each) {}
    void add(int n)
    {
        total += n;
        if (each)
            each->push_back(n);
    }
    int total = 0;
    std::vector<int> *each;
};

}  // namespace db
