#pragma once
// The module's application object: owner of the module-wide forms and data module, and the
// place exceptions of event handlers end up (OnException).
#include "sys/Component.h"

#include <exception>
#include <functional>

class TApplication : public TComponent {
    Q_OBJECT
public:
    explicit TApplication(QObject *owner = nullptr) : TComponent(owner) {}
    // Called with the exception being handled (inside a catch block).
    std::function<void(std::exception_ptr)> OnException;
    void HandleException(std::exception_ptr e);
    // Lets pending window events run (repaints during long work on the interface thread).
    void ProcessMessages();
    // Window handle creation has no counterpart here; kept so callers read as they should.
    void CreateHandle() { m_handleCreated = true; }
    bool HandleCreated() const { return m_handleCreated; }

private:
    bool m_handleCreated = false;
};

// The one application object of this module (created on first use, never freed before exit).
TApplication *Application();
