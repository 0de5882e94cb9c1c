#pragma once
// Prompts for tests: every question is kept, and answered from a queue of answers (each question's
// safe answer once the queue is empty). `before_answer` acts as the person would before answering:
// frees the file in use, say, before choosing Retry.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/tools/install_prompts.h"

namespace tltest {

class RecordingPrompts final : public tools::IInstallPrompts {
public:
    int Ask(const tools::Prompt& prompt) override {
        asked.push_back(prompt);
        if (before_answer) before_answer(prompt);
        if (answers.empty()) return prompt.safe_answer;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<tools::Prompt> asked;
    std::deque<int> answers;
    std::function<void(const tools::Prompt&)> before_answer;
};

// The titles of the questions asked, in order.
inline std::vector<std::string> Titles(const std::vector<tools::Prompt>& asked) {
    std::vector<std::string> titles;
    for (const tools::Prompt& prompt : asked) titles.push_back(prompt.title.ToUtf8());
    return titles;
}

}  // namespace tltest
