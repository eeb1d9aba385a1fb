/*
 * Plays the user of a modal form: queued handlers run in turn until one closes the form or gives a
 * result.
 */
#include "ScriptedModal.h"

#include <QPointer>
#include <gtest/gtest.h>

void ScriptedModal::run(TForm *form)
{
    shown << ClassName(form);
    // A handler may delete the form; the guard then turns null and ends the loop.
    QPointer<TForm> guard(form);
    beginModal(form);
    while (guard && guard->isVisible() && guard->ModalResult() == mrNone) {
        if (m_handlers.empty()) {
            ADD_FAILURE() << "unexpected modal show of " << ClassName(form).toStdString();
            return;
        }
        Handler h = std::move(m_handlers.front());
        m_handlers.pop_front();
        const TModalResult r = h(form);
        // A result the handler set on the form itself wins over the one returned.
        if (guard && guard->isVisible() && guard->ModalResult() == mrNone && r != mrNone)
            guard->SetModalResult(r);
    }
}

ScopedModal::ScopedModal() : m_runner(std::make_shared<ScriptedModal>()) { setModalRunner(m_runner); }

ScopedModal::~ScopedModal() { setModalRunner(nullptr); }
