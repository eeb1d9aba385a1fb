#pragma once
// The load list's row locked inside the open transaction before a workstation bills, closes,
// reopens or closes the freight of it: another workstation holding it answers at once with
// ORA-00054 ("Registro em uso por outro usuário. Tente novamente."), and what was stored
// meanwhile is read after the lock.

// The load list, and with `grupo` the load lists grouped under it.
void TravaRomaneio(double romaneio, bool grupo = false);
