#pragma once
// A dialogs service for tests: records every box and answers from a queue; a box nobody
// expected fails the test.
#include "vcl/Dialogs.h"

#include <deque>
#include <memory>
#include <vector>

class ScriptedDialogs : public DialogsService {
public:
    struct Answer {
        int button;
        QString text;  // answer of an input question
    };
    // Queues the answer of the next box; message boxes with only OK need none.
    void expect(int button, const QString &text = QString()) { m_answers.push_back(Answer{button, text}); }
    int ask(const DialogRequest &request, QString *answer) override;

    std::vector<DialogRequest> shown;
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }

private:
    std::deque<Answer> m_answers;
};

// Installs a fresh scripted service for the scope of a test.
class ScopedDialogs {
public:
    ScopedDialogs();
    ~ScopedDialogs();
    ScriptedDialogs &operator*() { return *m_service; }
    ScriptedDialogs *operator->() { return m_service.get(); }

private:
    std::shared_ptr<ScriptedDialogs> m_service;
};
