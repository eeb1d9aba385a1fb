// The billing workspace's "&eDoc": the ticked load lists (and those grouped under them) handed to
// the electronic-document workspace under NOVRA.CLAUSULA_IN key 14; its MDF-e tab's "e&Doc" hands
// the ticked load lists' MDF-e under key 16.
#include "billing/U_Faturamento.h"

#include "db/DatabaseError.h"
#include "edoc/U_eDoc.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

namespace {

// The workspace in F_eDoc for one hand-over, released (and F_eDoc cleared) on every path.
void abreEDoc(QWidget *dono, const std::function<void(TF_eDoc *)> &gerencia)
{
    F_eDoc = CreateForm<TF_eDoc>(dono);
    try {
        gerencia(F_eDoc);
    } catch (...) {
        delete F_eDoc;
        F_eDoc = nullptr;
        throw;
    }
    delete F_eDoc;
    F_eDoc = nullptr;
}

}  // namespace

void TF_Faturamento::b_eDocClick(QObject *)
{
    if (QtdRomaneiosSelecionados() == 0) {
        MessageBox(QStringLiteral("Selecione um romaneio para continuar."), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // Emptied before it is filled, so numbers left by an earlier hand-over, also one that stopped
    // at the check below, do not join this one.
    LimpaClausulaIn(14);
    const TcxGridDBTableView *v = cxGrid1DBTableView1;
    const int colRomaneio = v->ColumnIndex(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    const int colTipo = v->ColumnIndex(QStringLiteral("TIPO_ROMANEIO"));
    TField *tipo = Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"));
    for (int r = 0; r < v->ViewRowCount(); ++r) {
        if (v->ViewCellValue(r, cxRomaneio).toString() != v->Columns[size_t(cxRomaneio)].ValueChecked)
            continue;
        // The type is read from the grid when it has that column, otherwise from the dataset.
        // Sorting or filtering can make a view row differ from its record, so ViewRowRecord
        // translates the position first.
        const QString t = colTipo >= 0 ? v->ViewCellValue(r, colTipo).toString() : Q_Romaneio->rowValue(v->ViewRowRecord(r), tipo->Index()).toString();
        // One ticked load list of another type stops the whole hand-over, before the workspace is
        // created.
        if (t != QLatin1String("F") && t != QLatin1String("I")) {
            MessageBox(QStringLiteral("Para continuar todos os romaneios selecionados devem estar na situação \"Faturado\" ou \"Autorizado\"."), Caption(),
                       MB_OK | MB_ICONWARNING);
            return;
        }
        InsereClausulaIn(14, v->ViewCellValue(r, colRomaneio).toDouble());
    }
    {
        // The load lists grouped under a handed-over one go with it.
        TQuery Q_RomaneioMestre(this);
        Q_RomaneioMestre.SetDatabaseName(QStringLiteral("Data_Base"));
        Q_RomaneioMestre.SQL.SetText(QStringLiteral("SELECT /*PRG#2118*/ SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO\n"
                                                    " WHERE SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14)"));
        Q_RomaneioMestre.Open();
        // The numbers are gathered before any is inserted, because the query reads the same key
        // the inserts add to. It is read once, so it brings the lists directly under a ticked one
        // and goes no deeper.
        QList<double> agrupados;
        while (!Q_RomaneioMestre.Eof()) {
            agrupados << Q_RomaneioMestre.Fields(0)->AsFloat();
            Q_RomaneioMestre.Next();
        }
        for (double a : agrupados)
            InsereClausulaIn(14, a);
    }
    abreEDoc(this, [this](TF_eDoc *e) {
        // The date and company must be on the form before gerenciarRomaneio starts; with the
        // parameter at another value they are not set here.
        if (FparametroControleDataFaturamento == 1) {
            e->vParametroDataFaturamento = 1;
            e->vDataFaturamento = AdrockDateTimeEdit3_new->Date().toString(QStringLiteral("dd/MM/yyyy"));
            e->vCodigoEmpresa = int(EmpresaSelecionada());
        }
        e->gerenciarRomaneio();
    });
    // Reached only when the hand-over ended without an error, as abreEDoc passes errors on. The
    // panels and the load-list query are then refreshed, since the workspace may have changed what
    // they show.
    setExibindoNotasPaineis(0);
    if (FparametroControleDataFaturamento == 1)
        AtualizaPainel();
    AdrockDateTimeEdit2Exit(this);
    ReabreRomaneio(0);
}

void TF_Faturamento::b_eDocMDFeClick(QObject *)
{
    if (QtdMDFeSelecionados() == 0) {
        MessageBox(QStringLiteral("Selecione um romaneio para continuar!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    LimpaClausulaIn(16);
    const TcxGridDBTableView *v = grdMDFeDBTableView1;
    TField *id = Q_MDFe->FieldByName(QStringLiteral("ID_MDFE"));
    for (int r = 0; r < v->ViewRowCount(); ++r) {
        if (v->ViewCellValue(r, DBTVSelecao).toString() != v->Columns[size_t(DBTVSelecao)].ValueChecked)
            continue;
        // Read from the dataset record behind the view row. A blank id means the load list has no
        // MDF-e to hand over, and one such row stops them all.
        const QString mdfe = Q_MDFe->rowValue(v->ViewRowRecord(r), id->Index()).toString().trimmed();
        if (mdfe.isEmpty()) {
            MessageBox(QStringLiteral("Para continuar todos os romaneios selecionados devem estar com situação diferente de \"Sem MDFe\"."), Caption(),
                       MB_OK | MB_ICONWARNING);
            return;
        }
        InsereClausulaIn(16, mdfe.toDouble());
    }
    // The MDF-e handed over are taken off their key once the workspace is closed, also on error.
    try {
        abreEDoc(this, [](TF_eDoc *e) { e->gerenciarMDFe(); });
    } catch (...) {
        LimpaClausulaIn(16);
        throw;
    }
    LimpaClausulaIn(16);
    setExibindoNotasPaineis(0);
    if (FparametroControleDataFaturamento == 1)
        AtualizaPainel();
}
