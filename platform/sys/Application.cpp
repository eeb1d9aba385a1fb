/*
 * Keeps one lazily created application object that passes exceptions to OnException and pumps Qt
 * events on request.
 */
#include "sys/Application.h"

#include <QCoreApplication>

void TApplication::HandleException(std::exception_ptr e)
{
    if (OnException)
        OnException(e);
}

void TApplication::ProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

TApplication *Application()
{
    static TApplication *app = new TApplication;
    return app;
}
