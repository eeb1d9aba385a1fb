// The item editor's asset data: the immediate save the asset and CIAP pages use to store the item
// row before their own rows are written.
#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

#include <QLocale>

void TF_Nota_Entrada_Detalhe_Item_Novo::gravaItemSemEventos()
{
    TQuery *i = MainTableItem;
    if (!i || !i->Active())
        return;
    const double credito = valor("VALOR_BASE_CIAP_BEM");
    const double unitario = valor("VALOR_UNITARIO_ITEM");
    // A credit of zero asks nothing of the unit value (the CIAP switched off stores the item too).
    if (credito > 0 && credito >= unitario) {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        MessageBox(QStringLiteral("ATENÇÃO! O valor ICMS unitário do CIAP ") + br.toString(credito, 'f', 2)
                       + QStringLiteral(" (Aba Patrimônio) deve ser menor que o valor unitário do item ") + br.toString(unitario, 'f', 2),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    // The row goes in the session's current transaction state, with only the detail's own checks.
    const auto eventoBefore = i->BeforePost;
    const auto eventoAfter = i->AfterPost;
    i->BeforePost = nullptr;
    i->AfterPost = nullptr;
    const auto religa = [&] {
        i->BeforePost = eventoBefore;
        i->AfterPost = eventoAfter;
        if (i->Active() && !editando())
            i->Edit();
    };
    try {
        if (editando()) {
            if (F_Nota_Entrada_Detalhe_Novo)
                F_Nota_Entrada_Detalhe_Novo->BeforePostItemEntrada();
            i->Post();
        }
        i->ApplyUpdates();
        i->CommitUpdates();
    } catch (...) {
        religa();
        throw;
    }
    religa();
}
