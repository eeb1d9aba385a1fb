/*
 * Answers the program's dialog boxes from the test's queue, in order, after recording each one.
 * With the queue empty, a real question fails the test and is cancelled.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

int ScriptedDialogs::ask(const DialogRequest &request, QString *answer)
{
    shown.push_back(request);
    const bool question = request.kind == QLatin1String("InputBox") || request.kind == QLatin1String("SaveFile")
                          || request.kind == QLatin1String("OpenFile") || request.kind == QLatin1String("SelectFolder");
    const bool okOnly = (request.flags & 0xF) == MB_OK && !question;
    if (m_answers.empty()) {
        if (!okOnly)
            ADD_FAILURE() << "unexpected question: " << request.caption.toStdString() << ": " << request.text.toStdString();
        return okOnly ? IDOK : IDCANCEL;
    }
    // An answer other than OK is meant for a later question, so it stays queued; a queued OK is
    // used up here.
    if (okOnly && m_answers.front().button != IDOK)
        return IDOK;
    const Answer a = m_answers.front();
    m_answers.pop_front();
    if (answer)
        *answer = a.text;
    return a.button;
}

ScopedDialogs::ScopedDialogs() : m_service(std::make_shared<ScriptedDialogs>()) { setDialogsService(m_service); }

ScopedDialogs::~ScopedDialogs() { setDialogsService(nullptr); }
