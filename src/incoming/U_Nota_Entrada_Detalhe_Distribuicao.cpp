// " Distribuição Financeira " of the "Fin&anceiro" tab: the invoice's value spread over
// commitments, cost objects and ledger accounts, line by line in "Detalhes Distribuição
// Financeira" or from an apportionment table. While the cost system applies to the invoice its
// payable titles wait until nothing is left to distribute.
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using nota_entrada::campo;
using nota_entrada::editando;
using nota_entrada::kContaDaEmpresa;

namespace {

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }
void informacao(const QString &texto) { MessageBox(texto, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION); }
// Shows the message, moves the focus to the control at fault and leaves by Abort's exception, so
// nothing after a call to it runs. Called from a BeforePost handler, it stops the post and the
// line stays in edit.
[[noreturn]] void erro(const QString &texto, QWidget *foco = nullptr)
{
    MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    // The checks also run while the line form may be closed; a hidden or disabled control is
    // passed over.
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus();
    Abort();
}

using nota_entrada::escalar;

// A right of the user's employee row; Null without the row.
QVariant direitoFuncionario(const char *coluna, const char *tag)
{
    // The column and the tag are joined into the text and so must be literals of the code; only
    // the user name is a bind. NVL turns an unset right into 0, which leaves Null to mean that
    // there is no employee row.
    return escalar(QStringLiteral("SELECT %1 NVL(F.%2, 0) FROM NOVRA_RH.FUNCIONARIO F WHERE F.USERNAME = :USUARIO")
                       .arg(QString::fromLatin1(tag), QString::fromLatin1(coluna)),
                   {{QStringLiteral("USUARIO"), UsuarioBanco()}});
}


}  // namespace

// Builds the datasets, then the data sources, the table strip, the grid with its buttons and menu,
// the totals and last the line form. pnTabelaRateio and GrCusto must already exist with a
// horizontal and a vertical layout, as both casts below are unchecked.
void TF_Nota_Entrada_Detalhe_Novo::montaDistribuicao()
{
    // The outer joins keep a line whose commitment, cost object or account is still empty. CONTA
    // is the account's number, read from the joined table; what the line stores is
    // CODIGO_CONTA_CONTABIL, which Q_DistribuicaoCustoBeforePost finds from that number.
    Q_DistribuicaoCusto = NovaQuery(this, QStringLiteral("Q_DistribuicaoCusto"),
                                    QStringLiteral("SELECT /*PRG #1754*/ NC.ID_NOTA_ENTRADA_CUSTO, NC.SEQUENCIAL_NOTA_ENTRADA, NC.CODIGO_EMPENHO, NC.CODIGO_OBJETO_CUSTO,\n"
                                                   "       NC.CODIGO_CONTA_CONTABIL, NC.VALOR, NC.ORIGEM, E.DESCRICAO DESCRICAO_EMPENHO,\n"
                                                   "       O.DESCRICAO DESCRICAO_OBJETO_CUSTO, C.DESCRICAO DESCRICAO_CONTA_CONTABIL, C.CONTA\n"
                                                   "  FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO NC\n"
                                                   "  LEFT JOIN NOVRA_GER.EMPENHO E ON E.CODIGO_EMPENHO = NC.CODIGO_EMPENHO\n"
                                                   "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = NC.CODIGO_OBJETO_CUSTO\n"
                                                   "  LEFT JOIN NOVRA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = NC.CODIGO_CONTA_CONTABIL\n"
                                                   " WHERE NC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                                   " ORDER BY NC.ID_NOTA_ENTRADA_CUSTO"));
    Upd_DistribuicaoCusto = new TUpdateSQL(this);
    Upd_DistribuicaoCusto->setObjectName(QStringLiteral("Upd_DistribuicaoCusto"));
    // Only the line's own columns are written. The descriptions and CONTA belong to the joined
    // tables and have no place in the three statements.
    Upd_DistribuicaoCusto->InsertSQL.SetText(
        QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,\n"
                       "  CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM)\n"
                       "VALUES (:ID_NOTA_ENTRADA_CUSTO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, :CODIGO_CONTA_CONTABIL, :VALOR, :ORIGEM)"));
    // The invoice and ORIGEM are left out, so a line keeps the origin it was inserted with. The
    // OLD_ bind takes the key as it was read.
    Upd_DistribuicaoCusto->ModifySQL.SetText(
        QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO,\n"
                       "  CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, VALOR = :VALOR\n"
                       " WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO"));
    Upd_DistribuicaoCusto->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO"));
    Q_DistribuicaoCusto->SetUpdateObject(Upd_DistribuicaoCusto);
    Q_DistribuicaoCusto->SetCachedUpdates(true);
    Q_DistribuicaoCusto->AfterOpen = [this](TDataSet *ds) { Q_DistribuicaoCustoAfterOpen(ds); };
    Q_DistribuicaoCusto->AfterInsert = [this](TDataSet *ds) { Q_DistribuicaoCustoAfterInsert(ds); };
    Q_DistribuicaoCusto->BeforePost = [this](TDataSet *ds) { Q_DistribuicaoCustoBeforePost(ds); };
    Q_DistribuicaoCusto->AfterScroll = [this](TDataSet *ds) { Q_DistribuicaoCustoAfterScroll(ds); };

    // Sums the stored lines, so a line still being edited does not count and the query has to be
    // reopened after each change. With a total of 1000 and lines of 300 and 200 it gives 500
    // distributed and 500 to distribute. The outer join keeps the invoice's row when it has no
    // lines yet: 0 distributed, 1000 left.
    Q_Total_Custo = NovaQuery(this, QStringLiteral("Q_Total_Custo"),
                              QStringLiteral("SELECT /*PRG #1754*/ N.VALOR_TOTAL, NVL(SUM(NC.VALOR), 0) VALOR_DISTRIBUIDO,\n"
                                             "       NVL(N.VALOR_TOTAL, 0) - NVL(SUM(NC.VALOR), 0) A_DISTRIBUIR\n"
                                             "  FROM NOVRA_MAT.NOTA_ENTRADA N\n"
                                             "  LEFT JOIN NOVRA_MAT.NOTA_ENTRADA_CUSTO NC ON NC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
                                             " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                             " GROUP BY N.VALOR_TOTAL"));
    Q_Total_Custo->AfterOpen = [this](TDataSet *ds) { Q_Total_CustoAfterOpen(ds); };
    // Gives a row when the line's commitment also appears in the cost objects of the invoice's
    // items. The match is on invoice and commitment alone, so it holds for each line of that
    // commitment, whatever its cost object.
    Q_validaAlteracaoDistribuicao =
        NovaQuery(this, QStringLiteral("Q_validaAlteracaoDistribuicao"),
                  QStringLiteral("SELECT /*PRG #1754*/ NC.ID_NOTA_ENTRADA_CUSTO FROM NOVRA_MAT.NOTA_ENTRADA_CUSTO NC\n"
                                 " WHERE NC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NC.CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
                                 "   AND EXISTS (SELECT 1 FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA OI\n"
                                 "                WHERE OI.SEQUENCIAL_NOTA_ENTRADA = NC.SEQUENCIAL_NOTA_ENTRADA AND OI.CODIGO_EMPENHO = NC.CODIGO_EMPENHO)"));
    DS_DistribuicaoCusto = new TDataSource(this);
    DS_DistribuicaoCusto->setObjectName(QStringLiteral("DS_DistribuicaoCusto"));
    DS_DistribuicaoCusto->SetDataSet(Q_DistribuicaoCusto);
    DS_Total_Custo = new TDataSource(this);
    DS_Total_Custo->setObjectName(QStringLiteral("DS_Total_Custo"));
    DS_Total_Custo->SetDataSet(Q_Total_Custo);

    // The table strip: its search, apply button and description beside the code.
    Edit2 = pnTabelaRateio->findChild<TEdit *>(QStringLiteral("Edit2"));
    auto *faixa = static_cast<QHBoxLayout *>(pnTabelaRateio->layout());
    SpeedButton2 = new TSpeedButton(pnTabelaRateio, QStringLiteral("..."));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("Pesquisa Tabela de Rateio"));
    SpeedButton3 = new TSpeedButton(pnTabelaRateio, QStringLiteral("Aplica"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setToolTip(QStringLiteral("Aplica a Tabela de Rateio"));
    Label39 = new TLabel(pnTabelaRateio, QString());
    Label39->setObjectName(QStringLiteral("Label39"));
    // The three controls follow the code in this order: with Edit2 at position 3 they go to 4, 5
    // and 6.
    int depois = faixa->indexOf(Edit2) + 1;
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton2, SpeedButton3, Label39})
        faixa->insertWidget(depois++, w);
    SpeedButton2->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject *s) { SpeedButton3Click(s); };
    Edit2->OnExit = [this](QObject *s) { Edit2Exit(s); };
    nota_entrada::lupaNoF3(Edit2, SpeedButton2);

    // The lines: buttons above the read-only grid, the totals below.
    auto *v = static_cast<QVBoxLayout *>(GrCusto->layout());
    auto *botoes = new TPanel(GrCusto);
    botoes->setObjectName(QStringLiteral("pnBotoesCusto"));
    auto *h = new QHBoxLayout(botoes);
    h->setContentsMargins(0, 0, 0, 0);
    // The first member is a reference to the form's own pointer, so the assignment in the loop
    // fills b_AdicionaCusto, b_ModificaCusto and b_ExcluiCusto themselves.
    const struct {
        TSpeedButton *&botao;
        const char *nome, *caption, *dica;
    } lista[] = {{b_AdicionaCusto, "b_AdicionaCusto", "Adiciona", "Adiciona registro "},
                 {b_ModificaCusto, "b_ModificaCusto", "Modifica", "Modifica registro "},
                 {b_ExcluiCusto, "b_ExcluiCusto", "Exclui", "Exclui registro "}};
    for (const auto &b : lista) {
        b.botao = new TSpeedButton(botoes, QString::fromLatin1(b.caption));
        b.botao->setObjectName(QString::fromLatin1(b.nome));
        b.botao->setToolTip(QString::fromLatin1(b.dica));
        h->addWidget(b.botao);
    }
    h->addStretch(1);
    b_AdicionaCusto->OnClick = [this](QObject *s) { b_AdicionaCustoClick(s); };
    b_ModificaCusto->OnClick = [this](QObject *s) { b_ModificaCustoClick(s); };
    b_ExcluiCusto->OnClick = [this](QObject *s) { b_ExcluiCustoClick(s); };
    const int fim = v->count() - 1;  // before the strip's closing stretch
    // With three items in the layout fim is 2: the buttons go to 2, the grid to 3 and the totals
    // to 4, and the stretch is pushed to 5.
    v->insertWidget(fim, botoes);
    grd_DistribuicaoCusto = new TcxGrid(GrCusto);
    grd_DistribuicaoCusto->setObjectName(QStringLiteral("grd_DistribuicaoCusto"));
    view_DistribuicaoCusto = grd_DistribuicaoCusto->AddView();
    view_DistribuicaoCusto->setObjectName(QStringLiteral("view_DistribuicaoCusto"));
    view_DistribuicaoCusto->ReadOnly = true;
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"CODIGO_EMPENHO", "Cód.", 70},        {"DESCRICAO_EMPENHO", "Emprenho", 200}, {"CODIGO_OBJETO_CUSTO", "Cód.", 60},
                   {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 180}, {"CONTA", "Cód.", 90},          {"DESCRICAO_CONTA_CONTABIL", "Conta Contábil", 200},
                   {"VALOR", "Valor", 100}};
    for (const auto &c : colunas) {
        TcxGridDBColumn &col = view_DistribuicaoCusto->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        // Only the value is summed in the footer; the codes beside it are numbers too, but their
        // sum would mean nothing.
        if (QLatin1String(c.campo) == QLatin1String("VALOR")) {
            col.FooterKind = TcxSummaryKind::skSum;
            col.FooterFormat = QStringLiteral(",0.00");
        }
    }
    view_DistribuicaoCusto->ColumnsChanged();
    view_DistribuicaoCusto->SetDataSource(DS_DistribuicaoCusto);
    // The double click takes the button's handler, so the origin, permission and title checks
    // apply to it as well.
    view_DistribuicaoCusto->OnDblClick = [this](QObject *s) { b_ModificaCustoClick(s); };
    v->insertWidget(fim + 1, grd_DistribuicaoCusto, 1);
    PopupMenu8 = new TPopupMenu(view_DistribuicaoCusto);
    AdicionaCusto = PopupMenu8->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    ModificaCusto = PopupMenu8->Add(QStringLiteral("Modifica"), QStringLiteral("Enter"));
    ExcluiCusto = PopupMenu8->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    PopupMenu8->ControlsOnly = true;
    PopupMenu8->AttachTo(view_DistribuicaoCusto);
    // The menu items share the buttons' handlers. Those test the button's enabled state
    // themselves, since a menu item can be chosen while its button is disabled.
    AdicionaCusto->OnClick = [this](QObject *s) { b_AdicionaCustoClick(s); };
    ModificaCusto->OnClick = [this](QObject *s) { b_ModificaCustoClick(s); };
    ExcluiCusto->OnClick = [this](QObject *s) { b_ExcluiCustoClick(s); };

    auto *rodape = new TPanel(GrCusto);
    rodape->setObjectName(QStringLiteral("pnTotalCusto"));
    auto *r = new QHBoxLayout(rodape);
    r->setContentsMargins(0, 0, 0, 0);
    // As with the buttons, each entry refers to the form's own pointer. The three texts are bound
    // to Q_Total_Custo and change when it is reopened.
    const struct {
        TDBText *&texto;
        const char *rotulo, *nome, *campo;
    } totais[] = {{DBTextValorNota, "Valor Nota", "DBTextValorNota", "VALOR_TOTAL"},
                  {DBTextDistribuido, "Distribuído", "DBTextDistribuido", "VALOR_DISTRIBUIDO"},
                  {DBTextADistribuir, "A Distribuir", "DBTextADistribuir", "A_DISTRIBUIR"}};
    for (const auto &t : totais) {
        r->addWidget(new TLabel(rodape, QString::fromUtf8(t.rotulo)));
        t.texto = new TDBText(rodape);
        t.texto->setObjectName(QString::fromLatin1(t.nome));
        t.texto->SetDataField(QString::fromLatin1(t.campo));
        t.texto->SetDataSource(DS_Total_Custo);
        t.texto->setMinimumWidth(90);
        r->addWidget(t.texto);
    }
    r->addStretch(1);
    v->insertWidget(fim + 2, rodape);

    // Comes last because Liga needs the two data sources made above. The handlers below reach the
    // form through this global pointer, so none of them may run before this point.
    F_Nota_Entrada_Detalhe_Custo_Novo = CreateForm<TF_Nota_Entrada_Detalhe_Custo_Novo>(this);
    F_Nota_Entrada_Detalhe_Custo_Novo->Liga(DS_DistribuicaoCusto, DS_Total_Custo);
}

// Opening the lines already reopens the totals by way of the scroll handler, except in situation
// 'F', where that handler returns at once. The second call makes sure that such an invoice has its
// totals too.
void TF_Nota_Entrada_Detalhe_Novo::abreDistribuicao()
{
    reabreNaNota(Q_DistribuicaoCusto);
    reabreTotalCusto();
}

// More than a refresh of three figures: the reopening runs Q_Total_CustoAfterOpen, which decides
// again whether the title buttons are enabled.
void TF_Nota_Entrada_Detalhe_Novo::reabreTotalCusto() { reabreNaNota(Q_Total_Custo); }

// Brings totals and buttons into step with the invoice's situation. In 'F' the scroll handler does
// nothing, so the totals are reopened directly; otherwise it does that itself and sets the delete
// button for the current line.
void TF_Nota_Entrada_Detalhe_Novo::ajustaDistribuicao()
{
    if (situacao() == QLatin1String("F"))
        reabreTotalCusto();
    else
        Q_DistribuicaoCustoAfterScroll(Q_DistribuicaoCusto);
}

// Compares days without the time: an entry the day before the start gives true, one on the same
// day false. Without a configured start or an entry date it is false, and so is
// sistemaCustoAplica, so neither can stand for the negation of the other.
bool TF_Nota_Entrada_Detalhe_Novo::entradaAntesDoCusto() const
{
    const QVariant desde = ValorConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE"));
    TField *entrada = MainTable->FieldByName(QStringLiteral("DATA_ENTRADA"));
    return !desde.isNull() && !entrada->IsNull() && desde.toDateTime().date() > entrada->AsDateTime().date();
}

// True from the start day onwards. It decides whether the distribution governs the title buttons
// in Q_Total_CustoAfterOpen.
bool TF_Nota_Entrada_Detalhe_Novo::sistemaCustoAplica() const
{
    const QVariant desde = ValorConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE"));
    TField *entrada = MainTable->FieldByName(QStringLiteral("DATA_ENTRADA"));
    return !desde.isNull() && !entrada->IsNull() && desde.toDateTime().date() <= entrada->AsDateTime().date();
}

// True means refused, with the user already told, so the caller just returns. A missing date is
// not refused.
bool TF_Nota_Entrada_Detalhe_Novo::recusaDataCusto()
{
    if (!entradaAntesDoCusto())
        return false;
    aviso(QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"));
    return true;
}

// Stores the invoice's pending changes first, because the totals are read from the stored invoice:
// a new VALOR_TOTAL still in edit would not be seen. An exception from the save goes on to the
// caller and stops its action.
void TF_Nota_Entrada_Detalhe_Novo::gravaAntesDaDistribuicao()
{
    if (editando(MainTable)) {
        Grava();
        // The user was editing the invoice, so it is put back in edit if the save ended that
        // state.
        if (!editando(MainTable))
            MainTable->Edit();
    }
}

// The order matters: the invoice is stored, then the lines are opened if need be, and the balance
// is read afresh before a line is offered.
void TF_Nota_Entrada_Detalhe_Novo::b_AdicionaCustoClick(QObject *)
{
    if (!b_AdicionaCusto->isEnabled() || recusaDataCusto())
        return;
    gravaAntesDaDistribuicao();
    if (!Q_DistribuicaoCusto->Active())
        abreDistribuicao();
    reabreTotalCusto();
    // A zero balance refuses a new line only when something has been distributed. With 500 of 500
    // distributed the user is turned back; an invoice with total 0 and no lines has the same
    // balance but may still get its first line.
    if (campo(Q_Total_Custo, "A_DISTRIBUIR")->AsFloat() == 0 && campo(Q_Total_Custo, "VALOR_DISTRIBUIDO")->AsFloat() > 0) {
        aviso(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"));
        return;
    }
    TQuery *q = Q_DistribuicaoCusto;
    F_Nota_Entrada_Detalhe_Custo_Novo->NovoRegistro(q);
    // Read again whatever the user did in the form, since the insert has already reopened the
    // totals without the new line.
    reabreTotalCusto();
}

// Payment approval in use: an approved or endorsed title (not a forecast) of the invoice blocks
// the change of its distribution unless the user may change it. Every title counts, wherever the
// list's cursor stands.
bool TF_Nota_Entrada_Detalhe_Novo::distribuicaoPresaPorTitulos()
{
    if (ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1)
        return false;
    const QVariant pode = direitoFuncionario("ALTERAR_DISTRIBUICAO", "/*PRG #4044*/");
    // Any value but 0 lets the user through. Both callers have already turned back a user without
    // an employee row, because they read the Null right as 0.
    if (pode.isNull() || pode.toInt() != 0)
        return false;
    TQuery *t = Q_Titulo_Pagar;
    if (!t->Active())
        return false;
    // The titles are read by row and column index, which leaves the list's cursor where the user
    // put it.
    const int aprovacao = campo(t, "SITUACAO_APROVACAO")->Index(), origem = campo(t, "ORIGEM")->Index();
    for (int i = 0; i < t->rowCount(); ++i) {
        const QString a = t->rowValue(i, aprovacao).toString();
        // Situation 'A' or 'V' holds the distribution unless the title's origin is 'P': a 'V'
        // title of origin 'P' is passed over, the same title of another origin ends the search.
        if ((a == QLatin1String("A") || a == QLatin1String("V")) && t->rowValue(i, origem).toString() != QLatin1String("P"))
            return true;
    }
    return false;
}

// Runs its checks from the line to the user: where the line comes from, the button's state, the
// user's right, the titles. The invoice is stored only when all have passed, so a refusal leaves
// its pending edits untouched.
void TF_Nota_Entrada_Detalhe_Novo::b_ModificaCustoClick(QObject *)
{
    TQuery *d = Q_DistribuicaoCusto;
    if (!d->Active() || d->IsEmpty())
        return;
    // The query is closed before its binds change, as it still holds the answer for the line asked
    // about before.
    Q_validaAlteracaoDistribuicao->Close();
    Q_validaAlteracaoDistribuicao->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_validaAlteracaoDistribuicao->ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(campo(d, "CODIGO_EMPENHO")->Value());
    Q_validaAlteracaoDistribuicao->Open();
    if (!Q_validaAlteracaoDistribuicao->IsEmpty()) {
        informacao(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item. Por favor, altere a "
                                  "distribuição pelo item !"));
        return;
    }
    // Lines inserted on this screen get origin 'M' in Q_DistribuicaoCustoAfterInsert; 'A' marks
    // those that follow from the material's configuration.
    if (campo(d, "ORIGEM")->AsString() == QLatin1String("A")) {
        informacao(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item.\n"
                                  "Caso deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de Custo do Material!"));
        return;
    }
    // Tested after the two origin checks, so a double click on such a line still explains why it
    // can't be changed, even when the button is disabled.
    if (!b_ModificaCusto->isEnabled())
        return;
    // One right covers both changing and deleting. A user without an employee row gives Null,
    // which reads as 0 and is refused.
    if (direitoFuncionario("PERMITE_EXCLUIR_DISTRIB_FIN", "/*PRG #4050*/").toInt() == 0) {
        informacao(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira !"));
        return;
    }
    if (distribuicaoPresaPorTitulos()) {
        informacao(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !"));
        return;
    }
    // A refused save of the invoice stops here with its message; its pending changes stay.
    if (situacao() != QLatin1String("F")) {
        try {
            gravaAntesDaDistribuicao();
        } catch (const EAbort &) {
            // An abort has already shown its reason; a second message would only repeat it. Other
            // exceptions have not been shown yet and get theirs below.
            return;
        } catch (const std::exception &e) {
            MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            return;
        }
    }
    F_Nota_Entrada_Detalhe_Custo_Novo->vchecaFormShow = false;
    F_Nota_Entrada_Detalhe_Custo_Novo->AlteraRegistro(d);
    reabreTotalCusto();
}

void TF_Nota_Entrada_Detalhe_Novo::b_ExcluiCustoClick(QObject *)
{
    TQuery *d = Q_DistribuicaoCusto;
    // Outside situation 'F' the button's state also carries a rule: Q_DistribuicaoCustoAfterScroll
    // disables it on a line of origin 'A', so the test here is what keeps such a line from being
    // deleted.
    if (!b_ExcluiCusto->isEnabled() || !d->Active() || d->IsEmpty())
        return;
    if (direitoFuncionario("PERMITE_EXCLUIR_DISTRIB_FIN", "/*PRG #4050*/").toInt() == 0) {
        informacao(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !"));
        return;
    }
    if (distribuicaoPresaPorTitulos()) {
        informacao(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou Vistados !"));
        return;
    }
    F_Nota_Entrada_Detalhe_Custo_Novo->ExcluiRegistro(d);
    reabreTotalCusto();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterInsert(TDataSet *ds)
{
    // The key is drawn when the line is inserted, not when it is stored, so a cancelled line
    // leaves a gap in the sequence.
    campo(ds, "ID_NOTA_ENTRADA_CUSTO")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_NOTA_ENTRADA_CUSTO")));
    campo(ds, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    // 'M' keeps the line open to later change and deletion, which origin 'A' would bar.
    campo(ds, "ORIGEM")->SetAsString(QStringLiteral("M"));
    // The balance has to be current before it is proposed as the value: with 1000 in total and 700
    // stored, the new line starts with 300.
    reabreTotalCusto();
    campo(ds, "VALOR")->SetAsFloat(campo(Q_Total_Custo, "A_DISTRIBUIR")->AsFloat());
}

// Checks the line before it is posted, and the first failure ends in erro, which aborts the post
// and points at the field. It also fills in what the user doesn't type: the account's code from
// its number and, under the unified chart, whatever the account settles. The company is the
// invoice's, as the line has none of its own.
void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoBeforePost(TDataSet *ds)
{
    TF_Nota_Entrada_Detalhe_Custo_Novo *ed = F_Nota_Entrada_Detalhe_Custo_Novo;
    const QVariant empresa = campo(MainTable, "CODIGO_EMPRESA")->Value();
    const QVariant empenho = campo(ds, "CODIGO_EMPENHO")->Value();
    const QVariant objeto = campo(ds, "CODIGO_OBJETO_CUSTO")->Value();
    const bool unificado = plano_contas_unificado == 1;
    // The pair is checked only when both are given. The object must be linked to the user, and to
    // the commitment for the invoice's company; a link for another company does not count.
    if (!empenho.isNull() && !objeto.isNull() && !unificado) {
        const QVariant achou = escalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_GER.OBJETO_CUSTO O\n"
                                                      " WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO\n"
                                                      "   AND EXISTS (SELECT 1 FROM NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO OF2\n"
                                                      "                 JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = OF2.CODIGO_FUNCIONARIO\n"
                                                      "                WHERE OF2.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND F.USERNAME = :USUARIO)\n"
                                                      "   AND EXISTS (SELECT 1 FROM NOVRA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                                                      "                  AND EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA)"),
                                       {{QStringLiteral("OBJETO"), objeto}, {QStringLiteral("USUARIO"), UsuarioBanco()},
                                        {QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa}});
        if (achou.toInt() == 0)
            erro(QStringLiteral("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"), ed->DBEdit1);
    }
    // The account's number is text, so the commitment is converted before the comparison: 3101
    // matches '3101'. The outer joins can give several rows for one object, which is why only a
    // count of zero matters below.
    if (!empenho.isNull() && !objeto.isNull() && unificado) {
        // An active object of the user, free of accounts or linked to a last-level account of the
        // company whose number is the commitment.
        const QVariant achou = escalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_GER.OBJETO_CUSTO O\n"
                                                      "  LEFT JOIN NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO ON CO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                                                      "  LEFT JOIN NOVRA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL\n"
                                                      " WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND NVL(O.ATIVO, 0) = 1\n"
                                                      "   AND EXISTS (SELECT 1 FROM NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO OF2\n"
                                                      "                 JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = OF2.CODIGO_FUNCIONARIO\n"
                                                      "                WHERE OF2.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND F.USERNAME = :USUARIO)\n"
                                                      "   AND (CO.CODIGO_CONTA_CONTABIL IS NULL\n"
                                                      "        OR (C.CONTA = TO_CHAR(:EMPENHO) AND ")
                                           + QString::fromLatin1(kContaDaEmpresa)
                                           + QStringLiteral("\n            AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n            AND ")
                                           + nota_entrada::regraReferenciada("C.CODIGO_CONTA_CONTABIL") + QStringLiteral("))"),
                                       {{QStringLiteral("OBJETO"), objeto}, {QStringLiteral("USUARIO"), UsuarioBanco()},
                                        {QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa},
                                        {QStringLiteral("REFERENCIADA"), ed->referenciada()},
                                        {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value()}});
        // The line's own account: the detail's holds the invoice's commitment, not the line's.
        nota_entrada::reabreContaContabil(ed->Q_ContaContabil, empenho, empresa);
        // A failed count is final only when the account has two or more objects to choose from.
        // With one or none the line goes on to contaUnificadaDaLinha, where the account has its
        // say before the object is tested.
        if (achou.toInt() == 0 && nota_entrada::objetosDaConta(ed->Q_ContaContabil) > 1)
            erro(QStringLiteral("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!"), ed->DBEdit1);
    }
    // Holds under both charts. A commitment that is not found, or has no group, gives Null, which
    // reads as an empty type and is refused like a wrong one.
    if (!empenho.isNull()) {
        const QVariant tipo = escalar(QStringLiteral("SELECT /*PRG #1754*/ G.TIPO FROM NOVRA_GER.EMPENHO E\n"
                                                     "  JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                                                     " WHERE E.CODIGO_EMPENHO = :EMPENHO"),
                                      {{QStringLiteral("EMPENHO"), empenho}});
        if (tipo.toString() != QLatin1String("D") && tipo.toString() != QLatin1String("I"))
            erro(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"), ed->DBEdit2);
    }
    const QString conta = campo(ds, "CONTA")->AsString().trimmed();
    // A blank number skips the lookup and leaves CODIGO_CONTA_CONTABIL as it is.
    if (!conta.isEmpty()) {
        // The same number may exist in the company and in one it is a branch of. The order makes
        // the choice repeatable: the lowest code is taken.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ C.CODIGO_CONTA_CONTABIL, NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) FILHOS\n"
                                             "  FROM NOVRA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND ")
                              + QString::fromLatin1(kContaDaEmpresa) + QStringLiteral("\n ORDER BY C.CODIGO_CONTA_CONTABIL"));
        q->ParamByName(QStringLiteral("CONTA"))->SetAsString(conta);
        q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa);
        q->Open();
        if (q->IsEmpty())
            erro(QStringLiteral("Conta Contábil inválida !"), ed->DBEdit3);
        // An account with children only groups others and takes no values itself.
        if (q->Fields(1)->AsInteger() != 0)
            erro(QStringLiteral("Conta Contábil não é do último nível !"), ed->DBEdit3);
        // This code is what gets stored; the number in CONTA is not part of the insert or update.
        campo(ds, "CODIGO_CONTA_CONTABIL")->SetValue(q->Fields(0)->Value());
    }
    // Comes last, as it can rely on a commitment whose group has been accepted.
    if (unificado)
        contaUnificadaDaLinha(ds);
}

// Under the unified chart the line's commitment is its account: the account decides the cost
// object, and must be a financial last-level account of the company.
void TF_Nota_Entrada_Detalhe_Novo::contaUnificadaDaLinha(TDataSet *ds)
{
    TF_Nota_Entrada_Detalhe_Custo_Novo *ed = F_Nota_Entrada_Detalhe_Custo_Novo;
    const QVariant empenho = campo(ds, "CODIGO_EMPENHO")->Value();
    // Has to run before the object is read below: the account may settle the line's cost object
    // here, and a value read earlier could be out of date.
    ed->verifica_conta_contabil(empenho);
    TQuery *conta = ed->Q_ContaContabil;
    const QVariant objeto = campo(ds, "CODIGO_OBJETO_CUSTO")->Value();
    // An account with linked objects demands one of them that is active. An empty object matches
    // no row in the SQL comparison, so it counts 0 and is refused too.
    if (!conta->IsEmpty() && nota_entrada::objetosDaConta(conta) >= 1) {
        const QVariant ligado = escalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"
                                                       "  JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO\n"
                                                       " WHERE CO.CODIGO_CONTA_CONTABIL = :CONTA AND CO.CODIGO_OBJETO_CUSTO = :OBJETO AND NVL(O.ATIVO, 0) = 1"),
                                        {{QStringLiteral("CONTA"), campo(conta, "CODIGO_CONTA_CONTABIL")->Value()}, {QStringLiteral("OBJETO"), objeto}});
        if (ligado.toInt() == 0)
            erro(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), ed->DBEdit1);
    }
    // The opposite case: an account without cost centre accepts the line only with the object left
    // empty.
    if (!conta->IsEmpty() && campo(conta, "POSSUI_CENTRO_CUSTO")->AsInteger() == 0 && !objeto.isNull())
        erro(QStringLiteral("Objeto de Custo não Permitido! A Conta Contábil ") + campo(ds, "CODIGO_EMPENHO")->AsString()
                 + QStringLiteral(" não requer Objeto de Custo! Verifique o Cadastro de Plano de Contas !"),
             ed->DBEdit1);
    // The description returned is not used here; Null is the sign that the commitment fails as an
    // account.
    if (!empenho.isNull() && ed->empenhoContaValida(empenho).isNull())
        erro(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no "
                            "cadastro de Plano de Contas! "),
             ed->DBEdit2);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterScroll(TDataSet *ds)
{
    // In this situation neither the totals nor the delete button change as the user moves through
    // the lines; ajustaDistribuicao reopens the totals itself.
    if (situacao() == QLatin1String("F"))
        return;
    reabreTotalCusto();
    // The empty test comes first, as there is no origin to read without a line. Button and menu
    // item are set together so that they agree.
    const bool exclui = !ds->IsEmpty() && campo(ds, "ORIGEM")->AsString() != QLatin1String("A");
    b_ExcluiCusto->setEnabled(exclui);
    ExcluiCusto->setEnabled(exclui);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterOpen(TDataSet *ds)
{
    campo(ds, "VALOR")->DisplayFormat = QStringLiteral(",0.00");
    // Half the tab, or the lines' height (ten at most) when there are lines; never below 115.
    int altura = TabSheetCusto->height() / 2;
    const int linhas = ds->RecordCount();
    // Three lines give 24 + 28 + 28 + 20 + 60 - 2 = 158; ten or more give 298.
    if (linhas > 0)
        altura = 24 + 28 + 28 + 20 + qMin(linhas, 10) * 20 - 2;
    // Half the tab is also the upper limit. On a tab 400 high three lines get 158 and ten get 200,
    // not 298; on one 200 high the half is 100 and the floor of 115 wins.
    GrCusto->setMinimumHeight(qMax(115, qMin(altura, qMax(115, TabSheetCusto->height() / 2))));
    // Sets the delete button and the totals for the first line without relying on a scroll event
    // at opening.
    Q_DistribuicaoCustoAfterScroll(ds);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Total_CustoAfterOpen(TDataSet *ds)
{
    for (const char *c : {"VALOR_TOTAL", "VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        campo(ds, c)->DisplayFormat = QStringLiteral(",0.00");
    // When the cost system does not apply, the distribution has no say and the title buttons keep
    // the state they have.
    if (!sistemaCustoAplica() || ds->IsEmpty())
        return;
    // Any difference blocks the titles, in either direction: 999.99 distributed of 1000 leaves
    // 0.01, and 1000.01 leaves -0.01.
    if (campo(ds, "A_DISTRIBUIR")->AsFloat() != 0) {
        habilitaBotoesTitulo(false);
        return;
    }
    const bool livre = v_credito_icms_ativo_permanente == 0;
    // Fully distributed, the buttons are freed as a group only outside 'F' and when
    // vObrigatorioTituloPagar is not 2. Otherwise the group is disabled and just the due date can
    // be changed.
    if (situacao() != QLatin1String("F") && vObrigatorioTituloPagar != 2) {
        habilitaBotoesTitulo(livre);
    } else {
        habilitaBotoesTitulo(false);
        // Must follow the call that disables the group, or that call could undo it.
        b_modifica_vencimento->setEnabled(livre);
        Modifica3->setEnabled(livre);
    }
}

// ---- apportionment table ---------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton2Click(QObject *)
{
    if (!SpeedButton2->isEnabled())
        return;
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ t.id_tabela_rateio \"Tabela\", t.descricao \"Descrição\" FROM novra_ger.tabela_rateio t"),
                                       {}, 1, 0, 0);
    // Nothing chosen leaves the code and its description as they were.
    if (v.isNull())
        return;
    // Setting the text does not count as leaving the field, so the exit handler is called to fetch
    // the description.
    Edit2->setText(v.toString());
    Edit2Exit(Edit2);
}

void TF_Nota_Entrada_Detalhe_Novo::Edit2Exit(QObject *)
{
    bool numero = false;
    const double tabela = Edit2->text().trimmed().toDouble(&numero);
    // An empty or non-numeric code clears the description without a query; an unknown number gives
    // Null, which also shows as empty.
    Label39->setText(numero ? escalar(QStringLiteral("SELECT /*PRG #1754*/ DESCRICAO FROM NOVRA_GER.TABELA_RATEIO WHERE ID_TABELA_RATEIO = :T"),
                                      {{QStringLiteral("T"), tabela}})
                                  .toString()
                            : QString());
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton3Click(QObject *)
{
    if (recusaDataCusto())
        return;
    gravaAntesDaDistribuicao();
    const QString texto = Edit2->text().trimmed();
    if (texto.isEmpty())
        return;
    bool numero = false;
    const double tabela = texto.toDouble(&numero);
    if (!numero) {
        aviso(QStringLiteral("O código da Tabela de Rateio deve ser um número!"));
        return;
    }
    // Fetches the description again so that the question names the table of the code now in the
    // field.
    Edit2Exit(Edit2);
    if (MessageBox(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label39->text() + QStringLiteral("?"),
                   QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    {
        TWaitCursor espera;
        // The lines replaced as one unit: a failure leaves them as they were.
        UnidadeTrabalho unidade(MainTable->database(), QStringLiteral("NOVRA_TABELA_RATEIO"));
        // The database procedure writes the lines itself, past Q_DistribuicaoCusto, which
        // therefore knows nothing of them until it is reopened.
        auto q = NovaConsulta(QStringLiteral("BEGIN novra_ger.pkg_tabela_rateio_item.incluir_nota_entrada_custo(:p_id_tabela_rateio, "
                                             ":p_sequencial_nota_entrada); END;"));
        q->ParamByName(QStringLiteral("p_id_tabela_rateio"))->SetAsFloat(tabela);
        q->ParamByName(QStringLiteral("p_sequencial_nota_entrada"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
        q->ExecSQL();
        // Reached only if the call raised nothing; an exception leaves the block with the unit
        // unconfirmed.
        unidade.confirma();
    }
    // Outside the block, so the unit and the wait cursor have ended before the new lines are read;
    // the totals and title buttons follow from the reopening.
    abreDistribuicao();
}
