#include "sys/Application.h"

void TApplication::HandleException(std::exception_ptr e)
{
    if (OnException)
        OnException(e);
}

TApplication *Application()
{
    static TApplication *app = new TApplication;
    return app;
}
