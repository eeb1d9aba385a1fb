/*
 * Merges several load lists into one, from the workspace's button to the database. b_AgruparClick
 * checks the selected rows, writes the accepted numbers under key 14 and their display data to
 * Q_AgruparRomaneios, then opens the dialog. The dialog shows that table, and on confirmation
 * AgrupaRomaneios works from key 14 alone, not from the grid. So the key and the table have to be
 * filled together before the dialog opens, and the key must stay filled until it closes.
 */
#include "billing/U_Faturamento_Agrupar_Romaneios.h"

#include "billing/U_Faturamento.h"
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QVBoxLayout>

// Set by b_AgruparClick while the dialog is open and null otherwise. It does not own the form; the
// unique_ptr there does.
TF_Faturamento_Agrupar_Romaneios *F_Faturamento_Agrupar_Romaneios = nullptr;

namespace {

// Asked twice on the way to a merge: before the selection is checked and again in the dialog
// before the data is changed.
const QString kPergunta = QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.");

}  // namespace

TF_Faturamento_Agrupar_Romaneios::TF_Faturamento_Agrupar_Romaneios(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_Faturamento_Agrupar_Romaneios"));
    SetCaption(QStringLiteral("Agrupar Romaneios"));
    B_Novo->hide();
    B_Grava->SetCaption(QStringLiteral("&Agrupar"));
    B_Sair->SetCaption(QStringLiteral("&Cancelar"));
    auto *l = new QVBoxLayout(Panel_Client);
    grdRomaneio = new TcxGrid(Panel_Client);
    grdRomaneio->setObjectName(QStringLiteral("grdRomaneio"));
    viewRomaneio = grdRomaneio->AddView();
    viewRomaneio->setObjectName(QStringLiteral("viewRomaneio"));
    viewRomaneio->ReadOnly = true;
    viewRomaneio->AddColumn(QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("Romaneio"), 70);
    // Hidden, but it still takes position 1. The footer lookups in FormShow count it, which puts
    // PEDIDOS at 3 and NOTAS_FISCAIS at 4; adding or moving a column before them shifts those
    // numbers.
    viewRomaneio->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 50).Visible = false;
    viewRomaneio->AddColumn(QStringLiteral("DATA_ROMANEIO"), QStringLiteral("Data"), 80);
    TcxGridDBColumn &pedidos = viewRomaneio->AddColumn(QStringLiteral("PEDIDOS"), QStringLiteral("Pedidos"), 60);
    pedidos.FooterKind = TcxSummaryKind::skSum;
    pedidos.FooterFormat = QStringLiteral(",00");
    TcxGridDBColumn &notas = viewRomaneio->AddColumn(QStringLiteral("NOTAS_FISCAIS"), QStringLiteral("Notas Fiscais"), 80);
    notas.FooterKind = TcxSummaryKind::skSum;
    notas.FooterFormat = QStringLiteral(",00");
    viewRomaneio->AddColumn(QStringLiteral("PLACA_VEICULO"), QStringLiteral("Placa"), 70);
    viewRomaneio->AddColumn(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("Transportadora"), 90);
    viewRomaneio->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 260);
    // Rows count from 0, so row 1, 3 and so on are grey, while the others return an invalid
    // QColor, meaning no colour of their own.
    viewRomaneio->RowColor = [](TDataSet *, int row) { return row % 2 ? QColor(244, 244, 244) : QColor(); };
    if (F_Faturamento)
        viewRomaneio->SetDataSource(F_Faturamento->DS_AgruparRomaneios);
    viewRomaneio->ColumnsChanged();
    l->addWidget(grdRomaneio, 1);
    lblTotais = new TLabel(Panel_Client);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    l->addWidget(lblTotais);
    resize(720, 360);
}

// The label repeats the two footer sums, addressed by column position rather than by field name.
void TF_Faturamento_Agrupar_Romaneios::FormShow()
{
    TF_DetailGrid5::FormShow();
    viewRomaneio->SortBy(0, Qt::AscendingOrder);
    lblTotais->SetCaption(QStringLiteral("Pedidos: ") + viewRomaneio->FooterText(3) + QStringLiteral("   Notas Fiscais: ") + viewRomaneio->FooterText(4));
}

// When AgrupaRomaneios returns false the dialog stays open. Key 14 is not cleared until the dialog
// closes, so the user can try again with the same group.
void TF_Faturamento_Agrupar_Romaneios::B_GravaClick(QObject *)
{
    if (!F_Faturamento || !F_Faturamento->Q_AgruparRomaneios->Active() || F_Faturamento->Q_AgruparRomaneios->IsEmpty())
        return;
    if (MessageBox(kPergunta, Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (AgrupaRomaneios(this))
        Close();
}

// The group is whatever key 14 holds at the time of the call; parent only lends its title to the
// message. With 115, 120 and 131 under the key, 115 is the master: the orders of 120 and 131 move
// to it and its own stay as they are.
bool AgrupaRomaneios(QWidget *parent)
{
    auto mestre = NovaConsulta(QStringLiteral("SELECT /*PRG# 4405*/ MIN(NUMERO) MESTRE FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14"));
    mestre->Open();
    // MIN without GROUP BY returns one row even when the key is empty, so an empty group shows up
    // as a null value and not as an empty result. This exit comes before the transaction is
    // opened.
    if (mestre->Fields(0)->IsNull())
        return false;
    const double master = mestre->Fields(0)->AsFloat();

    UnidadeTrabalho transacao(DataModule_Library->Database1, QStringLiteral("AGRUPA_ROMANEIOS"));
    // A note left unauthorised since the load lists were checked keeps the group apart.
    auto pendentes = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 4405*/ COUNT(*) QTD FROM NOVRA_MAT.NOTA_SAIDA NS\n"
        " WHERE NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14)\n"
        "   AND NVL(NS.ORIGEM, ' ') <> 'M' AND NVL(NS.SITUACAO, ' ') NOT IN ('C', 'R', 'I')"));
    // The NVL calls bring null values into the count: a note with no ORIGEM is checked like the
    // others, and one with no SITUACAO counts as pending. Without them the comparison with null
    // would drop such notes from the count.
    pendentes->Open();
    if (pendentes->Fields(0)->AsInteger() > 0) {
        // Undone before the message, so that the transaction does not stay open while the user
        // reads it.
        transacao.desfaz();
        MessageBox(QStringLiteral("Para continuar todos os romaneios selecionados devem estar \"Faturados\" e \"Autorizados\"."),
                   parent ? parent->windowTitle() : QString(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The master's own orders are left out, as they keep their place. The sort keeps the loading
    // sequence inside each load list when its orders are appended to the master.
    auto pedidos = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 4405*/ P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_ROMANEIO, P.SITUACAO, P.CODIGO_EMPRESA FROM NOVRA_VEN.PEDIDO P\n"
        " WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14) AND P.SEQUENCIAL_ROMANEIO <> :MESTRE\n"
        " ORDER BY P.SEQUENCIAL_ROMANEIO, P.ORDEM_CARREGAMENTO"));
    pedidos->ParamByName(QStringLiteral("MESTRE"))->SetAsFloat(master);
    pedidos->Open();
    // SEQUENCIAL_ROMANEIO on the right-hand side is still the old value, so the list being left is
    // kept in SEQUENCIAL_ROMANEIO_ANTERIOR. The new position is counted per status and company: if
    // the master's orders of the same status and company end at 2, the next one gets 3; if there
    // are none, MAX is null and it gets 1.
    auto move = NovaConsulta(QStringLiteral(
        "UPDATE /*PRG# 4405*/ NOVRA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO_ANTERIOR = SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO = :MESTRE,\n"
        "       ORDEM_CARREGAMENTO = (SELECT NVL(MAX(NVL(M.ORDEM_CARREGAMENTO, 0)), 0) + 1 FROM NOVRA_VEN.PEDIDO M\n"
        "                              WHERE M.SEQUENCIAL_ROMANEIO = :MESTRE AND NVL(M.SITUACAO, ' ') = NVL(:SITUACAO, ' ')\n"
        "                                AND M.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
        " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    // Moved one by one, each order follows the one moved before it.
    for (; !pedidos->Eof(); pedidos->Next()) {
        move->ParamByName(QStringLiteral("MESTRE"))->SetAsFloat(master);
        move->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(pedidos->FieldByName(QStringLiteral("SITUACAO"))->AsString());
        move->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(pedidos->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
        move->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
        move->ExecSQL();
    }
    // Unlike the orders, the notes need no position, so one statement moves them all. The master's
    // own notes are included and simply get the same number again.
    auto notas = NovaConsulta(QStringLiteral("UPDATE /*PRG# 4405*/ NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = :MESTRE\n"
                                             " WHERE SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 14)"));
    notas->ParamByName(QStringLiteral("MESTRE"))->SetAsFloat(master);
    notas->ExecSQL();
    transacao.confirma();
    return true;
}

// ---- the workspace's "&Agrupar" -----------------------------------------------------------------

void TF_Faturamento::b_AgruparClick(QObject *)
{
    if (QtdRomaneiosSelecionados() == 0) {
        MessageBox(QStringLiteral("Selecione um romaneio para continuar."), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (MessageBox(kPergunta, Caption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A refusal further down leaves through Abort with some numbers already inserted. Clearing the
    // key here keeps them out of the next group.
    LimpaClausulaIn(14);
    if (!Q_AgruparRomaneios->Active())
        Q_AgruparRomaneios->Open();
    Q_AgruparRomaneios->EmptyTable();
    const TcxGridDBTableView *v = cxGrid1DBTableView1;
    // Paired by index with diferentes below: a field added, removed or moved here needs the same
    // change there, or the message names the wrong field.
    const QStringList referencia = {QStringLiteral("DATA_ROMANEIO"), QStringLiteral("DATA_FATURAMENTO"), QStringLiteral("PLACA_VEICULO"),
                                    QStringLiteral("CODIGO_VEICULO"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("CODIGO_MOTORISTA")};
    const QStringList diferentes = {
        QStringLiteral("Para continuar todos os romaneios selecionados devem ser da mesma \"Data\"."),
        QStringLiteral("Para continuar todos os romaneios selecionados devem ser da mesma \"Data Faturamento\"."),
        QStringLiteral("Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\"."),
        QStringLiteral("Para continuar todos os romaneios selecionados devem ter o mesmo \"Veículo\"."),
        QStringLiteral("Para continuar todos os romaneios selecionados devem ser a mesma \"Transportadora\"."),
        QStringLiteral("Para continuar todos os romaneios selecionados devem o mesmo \"Motorista\"."),
    };
    const int colNumero = v->ColumnIndex(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    // The numbers are copied out of the view first, because the loop below moves the cursor of
    // Q_Romaneio with Locate.
    QStringList numeros;
    for (int r = 0; r < v->ViewRowCount(); ++r)
        numeros << v->ViewCellValue(r, colNumero).toString();
    QStringList valores;
    auto texto = [this](const QString &campo) { return Q_Romaneio->FieldByName(campo)->AsString(); };
    // Abort raises an exception, so nothing after a call to recusa runs and the refused row never
    // reaches key 14.
    auto recusa = [this](const QString &m) {
        MessageBox(m, Caption(), MB_OK | MB_ICONWARNING);
        Abort();
    };
    for (const QString &numero : numeros) {
        if (!Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), numero))
            continue;
        if (Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"))->AsInteger() != 1)
            continue;
        // The first selected row sets the reference that the later ones must match, compared as
        // text. If a later row differs in both date and plate, the date is reported, since it
        // comes first in the list.
        if (valores.isEmpty())
            for (const QString &c : referencia)
                valores << texto(c);
        for (int i = 0; i < referencia.size(); ++i)
            if (texto(referencia[i]) != valores[i])
                recusa(diferentes[i]);
        if (texto(QStringLiteral("TIPO_ROMANEIO")) != QLatin1String("I"))
            recusa(QStringLiteral("Para continuar todos os romaneios selecionados devem estar \"Faturados\" e \"Autorizados\"."));
        if (!texto(QStringLiteral("ID_MDFE")).trimmed().isEmpty())
            recusa(QStringLiteral("Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado."));
        if (!texto(QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE")).trimmed().isEmpty())
            recusa(QStringLiteral("Para continuar nenhum romaneio selecionado pode ter \"Romaneio Mestre\"."));
        if (texto(QStringLiteral("RM")).trimmed() == QLatin1String("1"))
            recusa(QStringLiteral("Para continuar nenhum romaneio selecionado pode ser um \"Romaneio Mestre\"."));
        // Reached only when the row has passed the checks above. Key and table are filled side by
        // side, so the dialog lists the same load lists that the merge will read.
        InsereClausulaIn(14, Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
        Q_AgruparRomaneios->Append();
        for (const char *campo : {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA_ROMANEIO", "PEDIDOS", "NOTAS_FISCAIS", "PLACA_VEICULO",
                                  "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL"})
            Q_AgruparRomaneios->FieldByName(QString::fromLatin1(campo))->SetValue(Q_Romaneio->FieldByName(QString::fromLatin1(campo))->Value());
        Q_AgruparRomaneios->Post();
    }
    {
        // Declared before limpa, so it is destroyed after it: the global pointer is already null
        // when the form goes away, even if ShowModal throws.
        std::unique_ptr<TF_Faturamento_Agrupar_Romaneios> f(new TF_Faturamento_Agrupar_Romaneios(this));
        F_Faturamento_Agrupar_Romaneios = f.get();
        // The screen works on the load lists under key 14; they are taken off it when it closes.
        struct Limpa {
            ~Limpa()
            {
                F_Faturamento_Agrupar_Romaneios = nullptr;
                // An exception leaving a destructor would end the program, so a failed clean-up is
                // swallowed; the next run clears the key before using it.
                try {
                    LimpaClausulaIn(14);
                } catch (...) {
                }
            }
        } limpa;
        f->ShowModal();
    }
    // Runs after the dialog is gone and key 14 is cleared, whether the merge was carried out or
    // cancelled.
    ReabreRomaneio(0);
}
