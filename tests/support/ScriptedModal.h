#pragma once
// A modal runner for tests: each modal show hands the shown form to the next queued handler,
// which acts on it and returns the result to close it with. A show nobody expected fails the test.
#include "vcl/Forms.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

class ScriptedModal : public ModalRunner {
public:
    using Handler = std::function<TModalResult(TForm *form)>;
    // Queues what the next modal show does; several handlers may serve one show when the first
    // leaves the form open (a refused close, for instance).
    void expect(Handler handler) { m_handlers.push_back(std::move(handler)); }
    void expectClose(TModalResult result = mrCancel)
    {
        expect([result](TForm *) { return result; });
    }
    void run(TForm *form) override;

    QStringList shown;  // class names of the forms shown modally, in order
    int pending() const { return int(m_handlers.size()); }

private:
    std::deque<Handler> m_handlers;
};

class ScopedModal {
public:
    ScopedModal();
    ~ScopedModal();
    ScriptedModal &operator*() { return *m_runner; }
    ScriptedModal *operator->() { return m_runner.get(); }

private:
    std::shared_ptr<ScriptedModal> m_runner;
};
