// The "Distribuição Financeira" page of the payable title editor: the title's cost lines with
// their totals, the rights to change them, the rules every line passes before it is stored, the
// protection of lines that come from an incoming note, their regeneration from the note or from
// a rateio table, the completeness check, and "G&erar Parcelas".
#include "db/Database.h"
#include "db/UpdateSQL.h"
#include "db/DatabaseError.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Pagar_Detalhe_Satelites.h"
#include "framework/UnidadeTrabalho.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QScopedValueRollback>
#include <cmath>

namespace {

// True while a record is being changed or created, and false for a null dataset. Callers use it
// before Edit(), so that a title being inserted is not asked to go into edit.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }

// Creates, binds and opens a query in one step; the caller owns the result, which is freed when
// the pointer goes out of scope.
std::unique_ptr<TQuery> consulta(const QString &sql, const QVariantMap &valores)
{
    auto q = NovaConsulta(sql);
    // Goes through the given values and skips those that the SQL does not name. That is what lets
    // ValidaLinhaCusto pass one map of commitment, object and company to statements that use just
    // two of them.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        if (TParam *p = q->Params.FindParam(it.key()))
            p->SetValue(it.value());
    q->Open();
    return q;
}

// Meant for COUNT(*) selects, which always return one row, so the first field can be read without
// an IsEmpty test. The temporary query lives until the number has been read.
int conta(const QString &sql, const QVariantMap &valores) { return consulta(sql, valores)->Fields(0)->AsInteger(); }

// Shows the message and then leaves through Abort, which raises the silent VCL exception. Code
// after a call to it does not run, so callers write no return; inside BeforePost or BeforeDelete
// this is what stops the operation.
void para(const QString &texto, int tipo)
{
    const QString titulo = tipo == MB_ICONERROR ? QStringLiteral("Erro") : tipo == MB_ICONWARNING ? QStringLiteral("Aviso") : QStringLiteral("Informação");
    MessageBox(texto, titulo, MB_OK | tipo);
    Abort();
}

// A configured date as the day it names, whatever form the configuration read gave it.
QDate diaDe(const QVariant &v)
{
    // QDate and QDateTime values are taken as they are. The text route below is for a setting that
    // was read as a string.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Cutting to ten characters drops a time part: "2020-03-15 00:00:00" becomes "2020-03-15".
    const QString texto = v.toString().trimmed();
    QDate d = QDate::fromString(texto.left(10), Qt::ISODate);
    // Day-first text such as "15/03/2020" fails the ISO reading and is tried here. Text in neither
    // form gives an invalid date, which Qt orders before every valid one.
    if (!d.isValid())
        d = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Compares the amount as first read with the current one. With cached updates the old value
// outlives a post, so the answer can still be true for a title that is back in browse state.
bool valorAlterado(TDataSet *ds)
{
    TField *f = ds->FieldByName(QStringLiteral("VALOR"));
    return f->OldValue() != f->Value();
}

// The user's cost objects joined to the ledger accounts configured for them.
const QString kUnificadoUsuario = QStringLiteral(
    "SELECT /*PRG #4044*/ COUNT(*) FROM NOVRA_GER.OBJETO_CUSTO O\n"
    "  JOIN NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO C ON C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "  JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = C.CODIGO_FUNCIONARIO AND F.USERNAME = USER\n"
    "  %1 JOIN NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E ON E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "  %1 JOIN NOVRA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL\n"
    "  JOIN NOVRA_GER.EMPENHO EM ON TO_CHAR(EM.CODIGO_EMPENHO) = CC.CONTA\n"
    " WHERE O.ATIVO = 1 AND EM.CODIGO_EMPENHO = NVL(:EMPENHO, EM.CODIGO_EMPENHO) %2");

// The user's cost objects that the commitment may take in the company.
const QString kObjetoUsuario = QStringLiteral(
    "SELECT /*PRG #4044*/ COUNT(*) FROM NOVRA_GER.OBJETO_CUSTO O\n"
    "  JOIN NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO C ON C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "  JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = C.CODIGO_FUNCIONARIO AND F.USERNAME = USER\n"
    "  JOIN NOVRA_GER.EMPENHO_CONTA E ON E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    " WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND E.CODIGO_EMPENHO = :EMPENHO AND E.CODIGO_EMPRESA = :EMPRESA");

// The title row: the list's, also while a base operation holds the lines as its main table.
TQuery *tituloDaLista(TQuery *principal) { return F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : principal; }

}  // namespace

// Builds the lines query, the totals query, the page's controls and their handlers;
// AbreCustoTitulo fills them later. TabSheet2 and b_parcela are used but not created here, so they
// must exist before the call.
void TF_Titulo_Pagar_Detalhe::MontaDistribuicao()
{
    // The commitment is an inner join, so a line appears just when its commitment exists; cost
    // object and history are optional and use LEFT JOIN. The descriptions are put together as
    // "(12) Name" for the grid, and stay null when there is no cost object.
    Q_Custo_Titulo_Pagar = NovaQuery(this, QStringLiteral("Q_Custo_Titulo_Pagar"),
                                     QStringLiteral("SELECT /*PRG #4044*/ C.SEQUENCIAL_TITULO_PAGAR, C.ID_CUSTO_TITULO_PAGAR, C.CODIGO_OBJETO_CUSTO, C.VALOR,\n"
                                                    "       C.CODIGO_EMPENHO, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,\n"
                                                    "       DECODE(C.CODIGO_OBJETO_CUSTO, NULL, NULL, '(' || TRIM(TO_CHAR(C.CODIGO_OBJETO_CUSTO)) || ') ' || TRIM(O.DESCRICAO)) DESCRICAO_OBJETO_CUSTO,\n"
                                                    "       '(' || TRIM(TO_CHAR(C.CODIGO_EMPENHO)) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,\n"
                                                    "       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO\n"
                                                    "  FROM NOVRA_FIN.CUSTO_TITULO_PAGAR C\n"
                                                    "  JOIN NOVRA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
                                                    "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
                                                    "  LEFT JOIN NOVRA_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO\n"
                                                    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                                                    " ORDER BY C.CODIGO_OBJETO_CUSTO"));
    auto *upd = new TUpdateSQL(this);
    // A null amount is stored as 0, here and in the update, so a line left blank does not put a
    // null in the column that the totals add up. ORIGEM is read with the lines but not written.
    upd->InsertSQL.SetText(QStringLiteral("INSERT /*PRG #4044*/ INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR,\n"
                                          "  ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO)\n"
                                          "VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, NVL(:VALOR, 0), :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)"));
    upd->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG #4044*/ NOVRA_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,\n"
                                          "  CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = NVL(:VALOR, 0),\n"
                                          "  OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO\n"
                                          " WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR"));
    upd->DeleteSQL.SetText(QStringLiteral("DELETE /*PRG #4044*/ FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR"));
    // Posts stay in memory until the updates are applied. The totals query reads the database, so
    // it counts a line just from that moment on.
    Q_Custo_Titulo_Pagar->SetCachedUpdates(true);
    Q_Custo_Titulo_Pagar->SetUpdateObject(upd);
    Q_Custo_Titulo_Pagar->AfterOpen = [](TDataSet *ds) { ds->FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral("##,###,##0.00"); };
    // Prepares a new line: its own key, the title's key, and the amount still missing as a
    // proposal. With a title of 1000 and stored lines of 600, the line starts at 400; with no
    // stored line it starts at 1000.
    Q_Custo_Titulo_Pagar->AfterInsert = [this](TDataSet *ds) {
        // The title is taken through tituloDaLista because MainTable may be the lines query itself
        // while a base operation runs, and would then give the wrong VALOR.
        TQuery *titulo = tituloDaLista(MainTable);
        ds->FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_CUSTO_TITULO_PAGAR")));
        ds->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
        // The remainder must be read again right before it is proposed, or the new line could
        // offer an amount that an earlier line has already taken.
        AbreTotalCusto();
        ds->FieldByName(QStringLiteral("VALOR"))
            ->SetAsFloat(Q_Total_Custo->IsEmpty() ? titulo->FieldByName(QStringLiteral("VALOR"))->AsFloat()
                                                  : Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat());
    };
    // Every post of a line passes here, whatever button or dialog started it. A refused rule
    // aborts, and the line stays unposted for the user to correct.
    Q_Custo_Titulo_Pagar->BeforePost = [this](TDataSet *ds) { ValidaLinhaCusto(ds); };
    // May lead back to the note's package after a post. GeraCustoTituloPagar has its own guard
    // against being entered again, and returns early when the lines are there and the title's
    // amount has not changed.
    Q_Custo_Titulo_Pagar->AfterPost = [this](TDataSet *) { GeraCustoTituloPagar(); };
    // Deletion has its own check because ValidaLinhaCusto runs on posts alone; without it, lines
    // that follow the note could still be removed.
    Q_Custo_Titulo_Pagar->BeforeDelete = [this](TDataSet *) {
        if (TituloProtegidoNota())
            para(QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
                                "necessário ajustar a Distribuição Financeira da Nota!"),
                 MB_ICONERROR);
    };
    // Moving to another line reads the totals again, which costs one query per move and keeps the
    // three labels current.
    Q_Custo_Titulo_Pagar->AfterScroll = [this](TDataSet *) { AbreTotalCusto(); };
    // Because of GROUP BY, a title without lines gives no row at all, not a row with zero. That is
    // why the code tests IsEmpty before it uses A_DISTRIBUIR and falls back on the title's own
    // amount.
    Q_Total_Custo = NovaQuery(this, QStringLiteral("Q_Total_Custo"),
                              QStringLiteral("SELECT /*PRG #4044*/ T.VALOR, SUM(C.VALOR) VALOR_DISTRIBUIDO, T.VALOR - SUM(C.VALOR) A_DISTRIBUIR\n"
                                             "  FROM NOVRA_FIN.CUSTO_TITULO_PAGAR C\n"
                                             "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR\n"
                                             " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                                             " GROUP BY T.VALOR"));
    DS_Custo_Titulo_Pagar = new TDataSource(this);
    DS_Custo_Titulo_Pagar->SetDataSet(Q_Custo_Titulo_Pagar);
    DS_Total_Custo = new TDataSource(this);
    DS_Total_Custo->SetDataSet(Q_Total_Custo);

    auto *g = new QGridLayout(TabSheet2);
    pnlRateio = new TPanel(TabSheet2);
    pnlRateio->setObjectName(QStringLiteral("pnlRateio"));
    auto *r = new QGridLayout(pnlRateio);
    r->addWidget(new TLabel(pnlRateio, QStringLiteral("Tabela")), 0, 0);
    edtTabelaRateio = new TEdit(pnlRateio);
    edtTabelaRateio->setObjectName(QStringLiteral("edtTabelaRateio"));
    r->addWidget(edtTabelaRateio, 0, 1);
    b_TabelaRateio = new TSpeedButton(pnlRateio, QStringLiteral("..."));
    b_TabelaRateio->setObjectName(QStringLiteral("b_TabelaRateio"));
    r->addWidget(b_TabelaRateio, 0, 2);
    lblTabelaRateio = new TLabel(pnlRateio);
    lblTabelaRateio->setObjectName(QStringLiteral("lblTabelaRateio"));
    r->addWidget(lblTabelaRateio, 0, 3);
    b_AplicaRateio = new TSpeedButton(pnlRateio, QStringLiteral("Aplicar"));
    b_AplicaRateio->setObjectName(QStringLiteral("b_AplicaRateio"));
    r->addWidget(b_AplicaRateio, 0, 4);
    // The rateio table panel starts hidden; its controls and handlers are still built, so showing
    // the panel is enough to use it.
    pnlRateio->setVisible(false);
    g->addWidget(pnlRateio, 0, 0, 1, 6);
    b_adiciona = new TSpeedButton(TabSheet2, QStringLiteral("A&diciona"));
    b_adiciona->setObjectName(QStringLiteral("b_adiciona"));
    b_modifica = new TSpeedButton(TabSheet2, QStringLiteral("M&odifica"));
    b_modifica->setObjectName(QStringLiteral("b_modifica"));
    b_exclui = new TSpeedButton(TabSheet2, QStringLiteral("E&xclui"));
    b_exclui->setObjectName(QStringLiteral("b_exclui"));
    g->addWidget(b_adiciona, 1, 0);
    g->addWidget(b_modifica, 1, 1);
    g->addWidget(b_exclui, 1, 2);
    GridCusto = new TDBGrid(TabSheet2);
    GridCusto->setObjectName(QStringLiteral("GridCusto"));
    GridCusto->SetDataSource(DS_Custo_Titulo_Pagar);
    // Lines are not typed in the grid. Changes go through F_Titulo_Pagar_Detalhe_Custo, and the
    // grid just shows the result.
    GridCusto->SetReadOnly(true);
    GridCusto->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    GridCusto->AddColumn(QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("Objeto Custo"), 200);
    GridCusto->AddColumn(QStringLiteral("DESCRICAO_EMPENHO"), QStringLiteral("Empenho"), 200);
    g->addWidget(GridCusto, 2, 0, 1, 6);
    g->addWidget(new TLabel(TabSheet2, QStringLiteral("Valor Título")), 3, 0);
    lblValorTitulo = new TLabel(TabSheet2);
    lblValorTitulo->setObjectName(QStringLiteral("lblValorTitulo"));
    g->addWidget(lblValorTitulo, 3, 1);
    g->addWidget(new TLabel(TabSheet2, QStringLiteral("Distribuído")), 3, 2);
    lblDistribuido = new TLabel(TabSheet2);
    lblDistribuido->setObjectName(QStringLiteral("lblDistribuido"));
    g->addWidget(lblDistribuido, 3, 3);
    g->addWidget(new TLabel(TabSheet2, QStringLiteral("A Distribuir")), 3, 4);
    lblADistribuir = new TLabel(TabSheet2);
    lblADistribuir->setObjectName(QStringLiteral("lblADistribuir"));
    g->addWidget(lblADistribuir, 3, 5);

    auto *menu = new TPopupMenu(this);
    TMenuItem *itens[] = {menu->Add(QStringLiteral("A&diciona")), menu->Add(QStringLiteral("M&odifica")), menu->Add(QStringLiteral("E&xclui"))};
    itens[0]->setObjectName(QStringLiteral("Adiciona1"));
    itens[1]->setObjectName(QStringLiteral("Modifica1"));
    itens[2]->setObjectName(QStringLiteral("Exclui1"));
    Adiciona1 = itens[0];
    Modifica1 = itens[1];
    Exclui1 = itens[2];
    itens[0]->OnClick = [this](QObject *) { b_adicionaClick(); };
    itens[1]->OnClick = [this](QObject *) { b_modificaClick(); };
    itens[2]->OnClick = [this](QObject *) { b_excluiClick(); };
    b_adiciona->OnClick = [this](QObject *) { b_adicionaClick(); };
    b_modifica->OnClick = [this](QObject *) { b_modificaClick(); };
    b_exclui->OnClick = [this](QObject *) { b_excluiClick(); };
    // A double click leads to the same method as the button and the menu item, so the permission
    // test in b_modificaClick covers all three.
    GridCusto->OnDblClick = [this](QObject *) { b_modificaClick(); };
    edtTabelaRateio->OnExit = [this](QObject *) { TabelaRateioExit(); };
    // F3 in the table box does the same as its "..." button. Going through Click() keeps one path
    // to the search.
    edtTabelaRateio->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            b_TabelaRateio->Click();
    };
    b_TabelaRateio->OnClick = [this](QObject *) { b_TabelaRateioClick(); };
    b_AplicaRateio->OnClick = [this](QObject *) { b_AplicaRateioClick(); };
    b_parcela->OnClick = [this](QObject *) { b_parcelaClick(); };
}

// Reads the title's lines from the database again. It is also called after a package has written
// lines directly, since the open query would not show them otherwise. Closing comes first, so that
// the new key takes effect on Open.
void TF_Titulo_Pagar_Detalhe::AbreCustoTitulo()
{
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_Custo_Titulo_Pagar->Open();
    // The line dialog is a global and may not exist yet. When it does, it is linked to both
    // sources on each opening, so it edits this title's lines and shows this title's totals.
    if (F_Titulo_Pagar_Detalhe_Custo)
        F_Titulo_Pagar_Detalhe_Custo->LigaDados(DS_Custo_Titulo_Pagar, DS_Total_Custo);
    // Called directly as well as from AfterScroll, so the labels are right even for a title with
    // no line to move to.
    AbreTotalCusto();
}

// Recomputes the totals and rewrites the labels. VALOR in the first label comes from the title row
// on screen, while the distributed amount and the remainder come from the database.
void TF_Titulo_Pagar_Detalhe::AbreTotalCusto()
{
    // The local name hides the member on purpose of scope: while a base operation holds the lines
    // as its main table, the rest of the method must still read the title.
    TQuery *MainTable = tituloDaLista(this->MainTable);
    if (!MainTable || !MainTable->Active())
        return;
    Q_Total_Custo->Close();
    Q_Total_Custo->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_Total_Custo->Open();
    // The title row may bring its own display mask in MASCARA; an empty one falls back to two
    // decimals with grouping. All three labels use the same choice.
    const QString mascara = MainTable->FieldByName(QStringLiteral("MASCARA"))->AsString();
    const QString formato = mascara.isEmpty() ? QStringLiteral("##,###,##0.00") : mascara;
    // The masks have to be set before DisplayText is read below, and after the opening, which is
    // when the fields of the new result are there.
    for (const char *c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        Q_Total_Custo->FieldByName(QString::fromLatin1(c))->DisplayFormat = formato;
    const double valor = MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat();
    lblValorTitulo->SetCaption(FormatFloat(formato, valor));
    lblDistribuido->SetCaption(Q_Total_Custo->IsEmpty() ? QString() : Q_Total_Custo->FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->DisplayText());
    // Nothing is distributed yet: the whole value is still to distribute.
    const QString resto = Q_Total_Custo->IsEmpty() ? FormatFloat(formato, valor) : Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR"))->DisplayText();
    lblADistribuir->SetCaption(resto);
    // With no totals row, a label bound to the totals would have nothing to show, so the full
    // amount is written into the dialog by hand. When there is a row, this method leaves that
    // label alone.
    if (F_Titulo_Pagar_Detalhe_Custo && Q_Total_Custo->IsEmpty())
        F_Titulo_Pagar_Detalhe_Custo->txtADistribuir->SetCaption(resto);
}

// Returns true or does not return: each refusal goes through para, which aborts the click that
// asked. That is why the callers ignore the result.
bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int acao)
{
    // The action number picks the verb for the message: 0 add, 1 change, 2 delete. A number
    // outside that range is clamped, so -1 reads as 0 and 7 as 2, and the array is never overrun.
    static const QString palavras[] = {QStringLiteral("adicionar"), QStringLiteral("alterar"), QStringLiteral("excluir")};
    const QString &palavra = palavras[std::clamp(acao, 0, 2)];
    auto f = consulta(QStringLiteral("SELECT /*PRG #4050*/ NVL(PERMITE_EXCLUIR_DISTRIB_FIN, 0) PERMITE, ALTERAR_DISTRIBUICAO FROM NOVRA_RH.FUNCIONARIO "
                                     "WHERE USERNAME = USER"),
                      {});
    // The general right is refused by default: no employee row for the database user, a null flag
    // and a zero all end here, for adding and changing as well as for deleting.
    if (f->IsEmpty() || f->FieldByName(QStringLiteral("PERMITE"))->AsInteger() == 0)
        para(QStringLiteral("Usuário não possui permissão para ") + palavra + QStringLiteral(" a Distribuição Financeira !"), MB_ICONINFORMATION);
    // The second right matters just where payment approval is switched on, and then just for
    // titles in status A or V; titles of origin P are let through.
    if (ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1)
        return true;
    const QString situacao = MainTable->FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString();
    if (situacao != QLatin1String("A") && situacao != QLatin1String("V"))
        return true;
    if (MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("P"))
        return true;
    // Here null means allowed, the opposite of the first flag, so an employee without a setting
    // keeps the right. The member is written on this path alone; the earlier returns leave its
    // previous value.
    altera_distribuicao = f->FieldByName(QStringLiteral("ALTERAR_DISTRIBUICAO"))->IsNull() || f->FieldByName(QStringLiteral("ALTERAR_DISTRIBUICAO"))->AsInteger() != 0;
    if (!altera_distribuicao)
        para(QStringLiteral("Usuário não possui permissão para ") + palavra + QStringLiteral(" a Distribuição Financeira de Títulos Aprovados ou Vistados !"),
             MB_ICONINFORMATION);
    return true;
}

// The permission test stands first, so a refusal leaves before the title is saved or a line
// inserted.
void TF_Titulo_Pagar_Detalhe::b_adicionaClick()
{
    VerificaPermissaoDistribuicao(0);
    TQuery *t = MainTable;
    if (!(t->State() == TDataSetState::dsBrowse && !valorAlterado(t))) {
        // The title goes first because the line carries its key and the remainder is worked out
        // from the stored amount.
        Gravar(t);
        if (Contexto.utiliza_devolucao == 1) {
            Q_Custo_Titulo_Pagar->Insert();
            F_Titulo_Pagar_Detalhe_Custo->ShowModal();
        } else {
            if (!editando(t))
                t->Edit();
            F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(Q_Custo_Titulo_Pagar);
        }
    }
    // On the way out the title is in edit or insert state, whichever branch ran.
    if (!editando(t))
        t->Edit();
    desabilita_origem_avulso();
}

// Reached from the button, the menu and a double click in the grid.
void TF_Titulo_Pagar_Detalhe::b_modificaClick()
{
    VerificaPermissaoDistribuicao(1);
    // The button's state is tested because the menu and the double click do not pass through it.
    // With no line there is nothing to change.
    if (!b_modifica->isEnabled() || Q_Custo_Titulo_Pagar->IsEmpty())
        return;
    // A new title, or one whose amount was changed, is saved before the line opens, so the line's
    // rules and totals work on the stored amount.
    if (MainTable->State() == TDataSetState::dsInsert || valorAlterado(MainTable)) {
        Gravar(MainTable);
        Q_Custo_Titulo_Pagar->Edit();
    }
    if (Contexto.utiliza_devolucao == 1) {
        // The modal route edits the bound fields directly, so the line must already be in edit;
        // the test avoids a second Edit() after the one above. The other route hands the query to
        // AlteraRegistro.
        if (!editando(Q_Custo_Titulo_Pagar))
            Q_Custo_Titulo_Pagar->Edit();
        F_Titulo_Pagar_Detalhe_Custo->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(Q_Custo_Titulo_Pagar);
    }
}

// Deletes the current line and then tells the user what is left to distribute. BeforeDelete can
// still refuse, and its abort leaves this method before any message about the remainder.
void TF_Titulo_Pagar_Detalhe::b_excluiClick()
{
    VerificaPermissaoDistribuicao(2);
    if (Q_Custo_Titulo_Pagar->IsEmpty())
        return;
    if (Contexto.utiliza_devolucao == 1)
        Q_Custo_Titulo_Pagar->Delete();
    else {
        // The base delete takes the lines as its main table; the editor's stays the title.
        TQuery *titulo = MainTable;
        try {
            ExcluiRegistro(Q_Custo_Titulo_Pagar);
        } catch (...) {
            // An abort from BeforeDelete also comes through here. The main table is put back
            // before the exception goes on; otherwise the editor would go on treating the cost
            // lines as its title.
            MainTable = titulo;
            throw;
        }
        MainTable = titulo;
    }
    // The remainder below must reflect the deletion, so the totals are read again first.
    AbreTotalCusto();
    const bool semLinhas = Q_Total_Custo->IsEmpty();
    // No totals row means that no line is stored, so the whole amount is missing. With a title of
    // 1000 and lines of 600 the message gives 400.
    const double falta = semLinhas ? MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat()
                                   : Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat();
    // Lines that add up to more than the title give a negative remainder and no message here. The
    // rounding to cents applies to the number shown.
    if (semLinhas || falta > 0)
        MessageBox(QStringLiteral("Atenção! Faltam ") + TextoDoValor(std::round(falta * 100) / 100) + QStringLiteral(" a serem distribuídos na apuração dos custos!!!"),
                   QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
}

// True when the lines may be changed just through the note. It takes several conditions together:
// title and note both have origin M, the note exists with an entry date, and the configured start
// date has been reached. If one fails, the lines are free.
bool TF_Titulo_Pagar_Detalhe::TituloProtegidoNota()
{
    TDataSet *t = tituloDaLista(MainTable);
    if (t->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull() || t->FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("M"))
        return false;
    // With no start date configured the protection is off for every title.
    const QVariant desde = ValorConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (desde.isNull() || !desde.isValid() || desde.toString().isEmpty())
        return false;
    auto n = consulta(QStringLiteral("SELECT /*PRG #1754*/ ORIGEM, DATA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                      {{QStringLiteral("NOTA"), t->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value()}});
    if (n->IsEmpty() || n->FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("M") || n->FieldByName(QStringLiteral("DATA_ENTRADA"))->IsNull())
        return false;
    // The start day itself counts: a note entered on that very day is already protected, and one
    // entered the day before is not.
    return diaDe(desde) <= n->FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date();
}

// Runs the rules in order on a line about to be posted; the first that fails shows its message and
// aborts, so later rules can rely on the earlier ones. Two settings steer it: the unified chart of
// accounts replaces the commitment tables by ledger accounts, and METODO_C skips rules 1 and 2. It
// can also change the line, in rules 7 and 9.
void TF_Titulo_Pagar_Detalhe::ValidaLinhaCusto(TDataSet *l)
{
    TDataSet *t = tituloDaLista(MainTable);
    const bool unificado = ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    const bool metodoC = ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C");
    TF_Titulo_Pagar_Detalhe_Custo *dialogo = F_Titulo_Pagar_Detalhe_Custo;
    // Without the dialog the count is 0. Since the unified-chart tests in rules 1 to 4 refuse just
    // when it is above 1, they then let the line pass.
    auto objetosConta = [dialogo] { return dialogo ? dialogo->possui_objeto_custo() : 0; };
    const QVariant empenho = l->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    const QVariant objeto = l->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
    // A cost object of 0 is treated like none, which matches the NVL(:OBJETO, 0) in the queries of
    // rule 3.
    const bool temObjeto = !objeto.isNull() && objeto.toDouble() != 0;
    const QVariant empresa = t->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    // One map serves nearly all the counts below; consulta ignores the entries that a statement
    // does not name.
    const QVariantMap b{{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("OBJETO"), objeto}, {QStringLiteral("EMPRESA"), empresa}};
    const QString porObjeto = QStringLiteral("AND O.CODIGO_OBJETO_CUSTO = :OBJETO");
    // 1. The commitment is one the user may use.
    if (!metodoC) {
        if (!unificado) {
            // Any one cost object of the user that is linked to this commitment in the title's
            // company is enough to pass.
            if (conta(QStringLiteral("SELECT /*PRG #4044*/ COUNT(*) FROM NOVRA_GER.OBJETO_CUSTO_FUNCIONARIO O\n"
                                     "  JOIN NOVRA_GER.EMPENHO_CONTA E ON E.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND E.CODIGO_EMPRESA = :EMPRESA\n"
                                     "  JOIN NOVRA_GER.EMPENHO P ON P.CODIGO_EMPENHO = E.CODIGO_EMPENHO\n"
                                     "  JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_FUNCIONARIO = O.CODIGO_FUNCIONARIO AND F.USERNAME = USER\n"
                                     " WHERE E.CODIGO_EMPENHO = :EMPENHO"),
                      b) == 0)
                para(QStringLiteral("Empenho Inexistente ou não permitido para o usuário!"), MB_ICONWARNING);
        } else if (conta(kUnificadoUsuario.arg(QStringLiteral("LEFT"), QString()), b) == 0 && objetosConta() > 1) {
            // Two things must hold for a refusal: no match for the user, and an account with more
            // than one cost object. An account with none or just one passes here even without a
            // match.
            para(QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!"), MB_ICONWARNING);
        }
    }
    // 2. So is its cost object.
    if (!metodoC && temObjeto) {
        if (unificado) {
            // The first argument is empty, which turns the joins to the ledger accounts into inner
            // joins: the object must be configured for the account as well as belong to the user.
            if (conta(kUnificadoUsuario.arg(QString(), porObjeto), b) == 0 && objetosConta() > 1)
                para(QStringLiteral("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique no Plano de "
                                    "Contas Unificado, aba Objeto Custo!"),
                     MB_ICONWARNING);
        } else if (conta(kObjetoUsuario, b) == 0) {
            para(QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!"), MB_ICONWARNING);
        }
    }
    // 3. The commitment takes that cost object.
    if (!unificado) {
        // A line without a cost object is looked up under object 0, so such a commitment needs a
        // row with 0 in EMPENHO_CONTA. The commitment must also be active and of financial type 1.
        if (conta(QStringLiteral("SELECT /*PRG #4044*/ COUNT(*) FROM NOVRA_GER.EMPENHO_CONTA EC\n"
                                 "  JOIN NOVRA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = EC.CODIGO_EMPENHO AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1\n"
                                 " WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = NVL(:OBJETO, 0)"),
                  b) == 0)
            para(QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!"), MB_ICONWARNING);
    } else if (conta(QStringLiteral("SELECT /*PRG #4044*/ COUNT(*) FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E\n"
                                    "  JOIN NOVRA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL\n"
                                    "  JOIN NOVRA_GER.EMPENHO EM ON TO_CHAR(EM.CODIGO_EMPENHO) = CC.CONTA\n"
                                    " WHERE E.CODIGO_OBJETO_CUSTO = NVL(:OBJETO, 0) AND EM.CODIGO_EMPENHO = :EMPENHO"),
                     b) == 0 &&
               objetosConta() > 1) {
        para(QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!"), MB_ICONWARNING);
    }
    // 4. The cost object is the user's.
    if (temObjeto) {
        // Close to rule 2, but it has no METODO_C exception, so under that method this is the
        // first check of the user's right to the object. For the unified chart the ledger joins
        // are LEFT here, as in rule 1.
        const bool falta = unificado ? conta(kUnificadoUsuario.arg(QStringLiteral("LEFT"), porObjeto), b) == 0 && objetosConta() > 1
                                     : conta(kObjetoUsuario, b) == 0;
        if (falta)
            para(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"), MB_ICONWARNING);
    }
    // 5. Only expense and non-operating commitments go on payables.
    if (conta(QStringLiteral("SELECT /*PRG #4044*/ COUNT(*) FROM NOVRA_GER.EMPENHO EM\n"
                             "  JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO\n"
                             " WHERE EM.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('D', 'I')"),
              b) == 0)
        para(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"), MB_ICONERROR);
    // 6. The minimum term between issue and due date, the commitment's when it has one.
    {
        // The company's general minimum is found through the title's local company, while the
        // commitment's own minimum below is found through the title's CODIGO_EMPRESA.
        auto p = consulta(QStringLiteral("SELECT /*PRG #4044*/ NVL(DIAS_MINIMO_VENCIMENTO, 0) AS MINIMO FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :LOCAL"),
                          {{QStringLiteral("LOCAL"), t->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value()}});
        int minimo = p->IsEmpty() ? 0 : p->FieldByName(QStringLiteral("MINIMO"))->AsInteger();
        const QDate emissao = t->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
        const QDate vencimento = t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date();
        // The days between issue and due date count just when the company has parameters and both
        // dates are valid. Otherwise the term is 0, and a positive minimum from the commitment
        // then refuses the line.
        const int dias = p->IsEmpty() || !emissao.isValid() || !vencimento.isValid() ? 0 : int(emissao.daysTo(vencimento));
        auto pe = consulta(QStringLiteral("SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) AS MINIMO FROM NOVRA_FIN.PARAMETROS_EMPENHO PE\n"
                                          "  JOIN NOVRA_FIN.PARAMETROS P ON P.ID_PARAMETRO = PE.ID_PARAMETRO\n"
                                          "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND T.SEQUENCIAL_TITULO_PAGAR = :TITULO\n"
                                          " WHERE PE.CODIGO_EMPENHO = :EMPENHO"),
                           {{QStringLiteral("TITULO"), t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value()}, {QStringLiteral("EMPENHO"), empenho}});
        // MIN without GROUP BY always returns a row, and NVL turns "nothing configured" into -1.
        // So 0 is a real setting: with 10 for the company and 0 for the commitment, the minimum
        // becomes 0 and the rule is off.
        const int doEmpenho = pe->FieldByName(QStringLiteral("MINIMO"))->AsInteger();
        if (doEmpenho >= 0)
            minimo = doEmpenho;
        // A term equal to the minimum passes: with a minimum of 10, ten days between the dates are
        // accepted and nine are refused.
        if (minimo > 0 && dias < minimo)
            para(QStringLiteral("O prazo de vencimento deve ser maior que ") + QString::number(minimo) + QStringLiteral(" dias!"), MB_ICONINFORMATION);
    }
    // 7. The ledger account of the unified chart.
    if (dialogo && dialogo->plano_contas_unificado == 1) {
        // The tests below read the dialog's account query and its counts, so the dialog is first
        // given this line's commitment; it may last have worked on another one.
        dialogo->verifica_conta_contabil(empenho);
        // The object must be active and listed for the account, but just when the account has
        // objects at all. The query takes its own map, because the account key comes from the
        // dialog and not from the line.
        if (dialogo->possui_objeto_custo() >= 1 &&
            conta(QStringLiteral("SELECT /*PRG #4044*/ COUNT(*) FROM NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO E\n"
                                 "  JOIN NOVRA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = E.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1\n"
                                 " WHERE E.CODIGO_CONTA_CONTABIL = :CONTA AND E.CODIGO_OBJETO_CUSTO = :OBJETO"),
                  {{QStringLiteral("CONTA"), dialogo->Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value()},
                   {QStringLiteral("OBJETO"), l->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value()}}) == 0)
            para(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), MB_ICONERROR);
        // The line is changed here while it is being posted: an account without a cost centre
        // stores no object, even if one was chosen. The rules above have already judged the object
        // as it was entered.
        if (dialogo->possui_centro_custo() == 0)
            l->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
        // The account must be a leaf of the chart, with no accounts under it, and belong to the
        // title's company or to the company of which that one is a branch.
        if (!empenho.isNull() &&
            conta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_FIS.CONTA_CONTABIL CC\n"
                                 "  JOIN NOVRA_GER.EMPENHO EM ON TO_CHAR(EM.CODIGO_EMPENHO) = CC.CONTA AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1\n"
                                 "  JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')\n"
                                 " WHERE EM.CODIGO_EMPENHO = :EMPENHO AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
                                 "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN\n"
                                 "        (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"),
                  b) == 0)
            para(QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                 MB_ICONERROR);
    }
    // 8. Lines of a title that takes its distribution from its incoming note.
    if (TituloProtegidoNota()) {
        // Compares a field's stored value with the current one for the protection test that
        // follows.
        auto mudou = [l](const char *c) {
            TField *f = l->FieldByName(QString::fromLatin1(c));
            return f->OldValue() != f->Value();
        };
        // A protected title takes no new line and no change of commitment or object. Amount,
        // observation and history are not tested, so they can still be corrected.
        if (l->State() == TDataSetState::dsInsert || mudou("CODIGO_EMPENHO") || mudou("CODIGO_OBJETO_CUSTO"))
            para(QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
                                "necessário ajustar a Distribuição Financeira da Nota!"),
                 MB_ICONERROR);
    }
    // 9. The history text by its code.
    const QVariant codigo = l->FieldByName(QStringLiteral("CODIGO_HISTORICO"))->Value();
    // The user works with the history's code and the table stores its ID, so the ID is looked up
    // at each post. An empty code clears the ID and does not leave the previous one behind.
    l->FieldByName(QStringLiteral("ID_HISTORICO"))
        ->SetValue(codigo.isNull() ? QVariant()
                                   : BuscaValor(QStringLiteral("NOVRA_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"), QStringLiteral("CODIGO_HISTORICO"), QString(), codigo));
}

// Lets the note's package rebuild the title's cost lines when they are missing or when the title's
// amount has changed. It applies to titles tied to a note and issued on or after the configured
// start date; in other cases it returns without touching the lines.
void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar()
{
    // Saving the title or posting a line from inside this method can lead back to it through
    // AfterPost; the flag turns that inner call into a no-op.
    if (m_gerandoCusto)
        return;
    // The flag falls back to its old value on every way out, including the early returns and an
    // exception, so a failed run does not block the next one.
    const QScopedValueRollback<bool> gerando(m_gerandoCusto, true);
    // Leaving the amount box makes its typed text reach the VALOR field before the comparison
    // below reads it.
    if (DBEdit7->hasFocus())
        dbMultaPerc->setFocus();
    TQuery *t = MainTable;
    if (!t || !t->Active() || t->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->IsNull())
        return;
    if (!Q_Custo_Titulo_Pagar->Active())
        AbreCustoTitulo();
    // Existing lines are kept while the amount is unchanged. An empty list is always a reason to
    // go on.
    if (!Q_Custo_Titulo_Pagar->IsEmpty() && !valorAlterado(t))
        return;
    const QVariant desde = ValorConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (desde.isNull() || !desde.isValid() || desde.toString().isEmpty())
        return;
    // The start date is held against the title's issue date here, whereas TituloProtegidoNota uses
    // the note's entry date. An issue on the start day itself goes on.
    if (diaDe(desde) > t->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date())
        return;
    const QVariant chave = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    // The regeneration joins the editor's transaction when one is open and never commits it.
    UnidadeTrabalho unidade(t->database(), QStringLiteral("NOVRA_CUSTO_NOTA"));
    // The lines follow the stored value: a value being typed goes first, and so does one posted
    // inside the save's transaction, which stores it right after (and undoes both on a failure).
    const bool editando = t->State() == TDataSetState::dsEdit;
    // Two cases need the direct UPDATE: a title still in edit, and one already posted with a new
    // amount while the transaction is open. The package reads the table, so without this it would
    // split the old amount.
    if (editando || (valorAlterado(t) && t->database()->InTransaction())) {
        auto u = NovaConsulta(QStringLiteral("UPDATE /*PRG #4044*/ NOVRA_FIN.TITULO_PAGAR SET VALOR = :VALOR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
        u->ParamByName(QStringLiteral("VALOR"))->SetValue(t->FieldByName(QStringLiteral("VALOR"))->Value());
        u->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
        u->ExecSQL();
    }
    // The record is saved after the UPDATE and before the package runs, and just when this method
    // found it in edit.
    if (editando)
        Gravar(t);
    // The lines are written in the database by the package, past the cached updates of
    // Q_Custo_Titulo_Pagar.
    auto bloco = NovaConsulta(QStringLiteral("BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:NOTA, :TITULO, :VENCIMENTO); END;"));
    bloco->ParamByName(QStringLiteral("NOTA"))->SetValue(t->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    bloco->ParamByName(QStringLiteral("TITULO"))->SetValue(chave);
    bloco->ParamByName(QStringLiteral("VENCIMENTO"))->SetValue(t->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Value());
    bloco->ExecSQL();
    // Reached just when each statement above succeeded; an exception leaves the unit unconfirmed.
    unidade.confirma();
    // The open query still holds the lines from before the package ran, so it is read again.
    AbreCustoTitulo();
}

// Returns true when the save may go on. False means that the lines do not add up to the title,
// that the user has been told, and that the title is back in edit.
bool TF_Titulo_Pagar_Detalhe::Verifica_Rateio()
{
    TDataSet *t = MainTable;
    // A title with an amount of zero has nothing to distribute and passes, as does the case where
    // there is no open title.
    if (!AtivaOuDesativa || !t || !t->Active() || t->FieldByName(QStringLiteral("VALOR"))->AsFloat() == 0)
        return true;
    const QVariant obrigatorio = BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_TITULO"), QStringLiteral("OBRIGATORIO_RATEIO_CUSTO_PAGAR"),
                                            QStringLiteral("CODIGO_ESPECIE"), QString(), t->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->Value());
    // Completeness is demanded just for title types that are marked so; an unknown or empty type
    // reads as 0 and passes.
    if (obrigatorio.toInt() != 1)
        return true;
    auto soma = consulta(QStringLiteral("SELECT /*PRG #4044*/ NVL(SUM(VALOR), 0) AS TOTAL FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                         {{QStringLiteral("CHAVE"), t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value()}});
    // Both amounts are compared as text with two decimals, so differences that vanish in rounding
    // do not count: 99.9999 and 100 both read 100.00. The sum comes from the database and leaves
    // out lines not yet applied.
    const QString total = FormatFloat(QStringLiteral("##,###,###,##0.00"), soma->FieldByName(QStringLiteral("TOTAL"))->AsFloat());
    const QString valor = FormatFloat(QStringLiteral("##,###,###,##0.00"), t->FieldByName(QStringLiteral("VALOR"))->AsFloat());
    if (total == valor)
        return true;
    // Clearing the number makes b_parcelaClick go back to the current title, since it takes a
    // nonzero value as the title to open.
    if (F_GerarParcelasContasPagar)
        F_GerarParcelasContasPagar->v_new_sequencial = 0;
    if (!editando(t))
        t->Edit();
    MessageBox(QStringLiteral("O total do rateio custo ( ") + total + QStringLiteral(" ) não confere com o \r\nvalor do título ( ") + valor + QStringLiteral(" ) !"),
               QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    return false;
}

// Shows the description of the table typed in the box. Empty or non-numeric text clears the label
// without a query.
void TF_Titulo_Pagar_Detalhe::TabelaRateioExit()
{
    const QString texto = edtTabelaRateio->Text().trimmed();
    bool numero = false;
    const double id = texto.toDouble(&numero);
    lblTabelaRateio->SetCaption(!numero ? QString()
                                        : BuscaValor(QStringLiteral("NOVRA_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_TABELA_RATEIO"),
                                                     QString(), id)
                                              .toString());
}

void TF_Titulo_Pagar_Detalhe::b_TabelaRateioClick()
{
    edtTabelaRateio->setFocus();
    F_PesquisaGlobal5->Query->Close();
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #4044*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM NOVRA_GER.TABELA_RATEIO"), 1, 2, 1, pgWordSearch);
    // Leaving the search without a choice keeps the table that was already in the box.
    if (escolha.isNull() || !escolha.isValid())
        return;
    edtTabelaRateio->SetText(TextoDoValor(escolha));
    // The text was set by code and not by leaving the box, so the exit rule is called here to
    // bring the description.
    TabelaRateioExit();
}

// Adds the lines of a rateio table to the title. The order is save, check the number, ask, run the
// package, read again; the title must be stored first because the package gets nothing but its
// key.
void TF_Titulo_Pagar_Detalhe::b_AplicaRateioClick()
{
    TQuery *t = MainTable;
    // Three cases call for saving: a new title, a changed amount, and an unsettled title in edit.
    // A settled title in edit with its amount unchanged is not saved.
    const bool guarda = t->State() == TDataSetState::dsInsert || valorAlterado(t) ||
                        (t->State() == TDataSetState::dsEdit && t->FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull());
    if (guarda) {
        if (Contexto.utiliza_devolucao == 1) {
            Gravar(t);
        } else {
            if (!editando(t))
                t->Edit();
            Grava();
            // Grava ends the edit, so the title is put back into it and the user can go on working
            // on the form.
            t->Edit();
        }
    }
    const QString texto = edtTabelaRateio->Text().trimmed();
    if (texto.isEmpty())
        return;
    bool numero = false;
    const double id = texto.toDouble(&numero);
    // Text that is not a number aborts here with a warning, whereas an empty box above just ends
    // the method in silence.
    if (!numero)
        para(QStringLiteral("Tabela de rateio inválida!"), MB_ICONWARNING);
    // The question names the table by the description in the label, so the user sees which one is
    // about to be applied. Any answer but Yes leaves the lines as they are.
    if (MessageBox(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + lblTabelaRateio->Caption() + QStringLiteral("?"),
                   QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The table's lines join the editor's transaction when one is open and never commit it.
    UnidadeTrabalho unidade(t->database(), QStringLiteral("NOVRA_CUSTO_RATEIO"));
    auto bloco = NovaConsulta(QStringLiteral("BEGIN novra_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(p_id_tabela_rateio => :TABELA, "
                                             "p_sequencial_titulo_pagar => :TITULO); END;"));
    bloco->ParamByName(QStringLiteral("TABELA"))->SetAsFloat(id);
    bloco->ParamByName(QStringLiteral("TITULO"))->SetValue(t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    bloco->ExecSQL();
    // Confirms just after the block has run without an exception; the lines are then read again,
    // because the package wrote them straight to the table.
    unidade.confirma();
    AbreCustoTitulo();
}

// Prepares and shows the instalment dialog, then puts the list and the editor on the resulting
// title. The lines are regenerated and the title saved beforehand, so the dialog starts from
// stored data.
void TF_Titulo_Pagar_Detalhe::b_parcelaClick()
{
    TQuery *t = MainTable;
    // Field and box are both tested, because text just erased from the box may not have reached
    // the field yet.
    if (t->FieldByName(QStringLiteral("VALOR"))->IsNull() || DBEdit7->text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Valor deve ser digitado !"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        FocaDocumento(DBEdit4);
        return;
    }
    GeraCustoTituloPagar();
    // Saves just an unsettled title that is still being edited after the regeneration, which may
    // itself have saved it.
    if (AtivaOuDesativa && t->FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull() && editando(t)) {
        if (Contexto.utiliza_devolucao == 1)
            Gravar(t);
        else
            Grava();
    }
    TF_GerarParcelasContasPagar *d = F_GerarParcelasContasPagar;
    // The dialog starts with one instalment, so the amount per instalment shown next is the
    // title's whole amount: 1 times 1000 for a title of 1000.
    d->edtParcelas->SetText(QStringLiteral("1"));
    d->lblValorParcelaValor->SetCaption(FormatFloat(QStringLiteral("##,###,##0.00"), t->FieldByName(QStringLiteral("VALOR"))->AsFloat()));
    d->dtInicio->SetDate(t->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->AsDateTime().date());
    d->rgPrazo->SetItemIndex(2);
    // The index was set by code, so the option's click handler is called to apply it to the rest
    // of the dialog.
    d->rgPrazoClick();
    // The key must be kept before the dialog runs and the list is closed; after that the row may
    // no longer be there to read.
    const QVariant atual = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    d->ShowModal();
    TF_Titulo_Pagar *lista = F_Titulo_Pagar;
    TQuery *q = lista->Q_TituloPagar;
    q->Close();
    // Puts the list's main SQL back if there is one; an empty text would leave the query with
    // nothing to run, so the current SQL stays in that case.
    if (!lista->GetSQLPrincipal().isEmpty())
        q->SQL.SetText(lista->GetSQLPrincipal());
    // Parameters are bound after the text, since new SQL text rebuilds the parameter list. If the
    // dialog left a title number, that title is opened; with 0 the one from before the dialog
    // comes back.
    q->ParamByName(QStringLiteral("CHAVE"))->SetValue(d->v_new_sequencial != 0 ? QVariant(d->v_new_sequencial) : atual);
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(0);
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
    for (const char *c : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q->ParamByName(QString::fromLatin1(c))->SetAsString(QStringLiteral("S"));
    q->Open();
    // Edit() on an empty result would start a new record in the VCL, so it waits for a row.
    if (!q->IsEmpty())
        q->Edit();
    // The lines belong to the title that was open before, so they are read again for the one now
    // current.
    AbreCustoTitulo();
    // The page is brought to the front before the focus moves, because a control on a hidden page
    // cannot take it. A disabled date box is skipped.
    PageControl1->SetActivePage(TabSheet1);
    if (DBDateEdit3->isEnabled())
        DBDateEdit3->setFocus();
    // Set last, so it is not reached when one of the steps above raises an exception.
    gerou_parcela = 1;
}
