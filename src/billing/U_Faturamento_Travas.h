#pragma once
// The rows a workstation locks inside the open transaction before it changes them, as several
// workstations share one server. A load list is locked before it is billed, closed, reopened or
// its freight closed: another workstation holding it answers at once with ORA-00054 ("Registro em
// uso por outro usuário. Tente novamente."), and what was stored meanwhile is read after the lock.
// The company's numbering row is locked before a note number is read, waiting within the
// session's lock bound, so two workstations never read the same last number.

// The load list, and with `grupo` the load lists grouped under it.
void TravaRomaneio(double romaneio, bool grupo = false);

// The company's row of NOVRA_MAT.NOTA_SAIDA_SEQUENCIA, made when it has none yet.
void TravaNumeracao(double empresa);
