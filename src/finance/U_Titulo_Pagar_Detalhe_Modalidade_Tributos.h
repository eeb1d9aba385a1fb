#pragma once
// The fixed lists of the modality form: the GPS payment codes of Unibanco's tribute sheet and
// the Citibank branches, as constant rows, and the SQL texts the search dialog shows them by.
#include <QList>
#include <QString>

namespace modalidade {

struct TCodigoGps {
    int codigo;
    const char *descricao;
    const char *tipoDocumento;  // the identifier kind the description names
};
struct TFilialCitiBank {
    const char *codigo;
    const char *filial;
};

const QList<TCodigoGps> &CodigosGps();
const QList<TFilialCitiBank> &FiliaisCitiBank();
QString SqlTipoDocUnb();
QString SqlFilialCitiBank();

}  // namespace modalidade
