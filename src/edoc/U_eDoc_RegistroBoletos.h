#pragma once
// The slip-registration route of the workspace: registers, stores and prints the slips of the
// selected notes' titles at the slip-registration service, writing its own log lines, and clears
// the hand-over keys 9, 10, 12 and 13 when done.
class TF_eDoc;

class IRegistroBoletos {
public:
    virtual ~IRegistroBoletos() = default;
    virtual void incluirBoletosPlugBoleto(TF_eDoc &workspace) = 0;
};
