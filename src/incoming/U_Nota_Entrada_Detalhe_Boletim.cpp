// The product reception of the incoming detail ("Recepção Produto"): a reception of the company
// and of the supplier's entity that no incoming invoice received yet, by number and series or as
// its own reception; the note keeps its stored reception while it is edited.
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>

namespace {

using nota_entrada::campo;
using nota_entrada::editando;

// Receptions of the company and entity bound, not received by an incoming invoice of their number
// and series; with `propria`, not any invoice's reception either.
QString recepcoesLivres(bool propria)
{
    return QStringLiteral("  FROM NOVRA_VEN.RECEPCAO_PRODUTO R\n"
                          " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.ID_ENTIDADE = :ID_ENTIDADE\n"
                          "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.NOTA_ENTRADA = R.NUMERO_NOTA_ENTRADA AND N.SERIE = R.SERIE)\n")
           + (propria ? QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)\n")
                      : QString());
}

// The entity of the note's supplier.
QVariant entidadeFornecedor(TDataSet *nota)
{
    return BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_FORNECEDOR"), QString(),
                      campo(nota, "CODIGO_FORNECEDOR")->Value());
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::montaRecepcao()
{
    DBEdit16 = GrRecepcao->findChild<TDBEdit *>(QStringLiteral("DBEdtRecepcao"));
    SpeedButton7 = new TSpeedButton(GrRecepcao, QStringLiteral("..."));
    SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));
    if (auto *g = qobject_cast<QGridLayout *>(GrRecepcao->layout()))
        g->addWidget(SpeedButton7, 0, g->columnCount());
    SpeedButton7->OnClick = [this](QObject *s) { SpeedButton7Click(s); };
    if (DBEdit16) {
        DBEdit16->OnExit = [this](QObject *s) { DBEdit16Exit(s); };
        DBEdit16->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3 && SpeedButton7->isEnabled()) {
                key = 0;
                SpeedButton7->Click();
            }
        };
    }
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click(QObject *)
{
    if (!MainTable || !editando(MainTable))
        return;
    const QVariant entidade = entidadeFornecedor(MainTable);
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ R.ID_RECEPCAO_PRODUTO \"Código Recepção\", R.DATA_RECEPCAO \"Data\", "
                                                      "R.NUMERO_ROMANEIO \"Nº Romaneio\"\n")
                                           + recepcoesLivres(true) + QStringLiteral(" ORDER BY R.ID_RECEPCAO_PRODUTO"),
                                       {{QStringLiteral("CODIGO_EMPRESA"), campo(MainTable, "CODIGO_EMPRESA")->Value()}, {QStringLiteral("ID_ENTIDADE"), entidade}},
                                       1, 1, 1, pgWordSearch);
    if (v.isNull())
        return;
    campo(MainTable, "ID_RECEPCAO_PRODUTO")->SetValue(v);
    DBEdit16Exit(SpeedButton7);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit(QObject *)
{
    if (!MainTable || !editando(MainTable))
        return;
    TField *recepcao = campo(MainTable, "ID_RECEPCAO_PRODUTO");
    if (recepcao->IsNull() || recepcao->AsString().trimmed().isEmpty())
        return;
    // The stored reception stays the note's own while it is edited.
    const bool nova = MainTable->State() == TDataSetState::dsInsert || recepcao->OldValue().toString() != recepcao->Value().toString();
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*)\n") + recepcoesLivres(nova)
                          + QStringLiteral("   AND R.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo(MainTable, "CODIGO_EMPRESA")->Value());
    q->ParamByName(QStringLiteral("ID_ENTIDADE"))->SetValue(entidadeFornecedor(MainTable));
    q->ParamByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetValue(recepcao->Value());
    q->Open();
    if (q->Fields(0)->AsInteger() > 0)
        return;
    MessageBox(QStringLiteral("Recepção do Produto não informada no Sistema!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    recepcao->Clear();
    if (DBEdit16 && DBEdit16->isVisible())
        DBEdit16->setFocus();
    Abort();
}
