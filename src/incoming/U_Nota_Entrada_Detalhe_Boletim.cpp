// The return occurrence bulletins of the incoming detail ("Boletim Ocorrência") and its product
// reception ("Recepção Produto").
// A bulletin is tied by its own SEQUENCIAL_NOTA_ENTRADA and gives the note its customer and its
// products value; the tie and the note's new totals are written in one unit of work, so a failure
// leaves the bulletin and the note as they were.
// A reception is one of the company and of the supplier's entity that no incoming invoice received
// yet, by number and series or as its own reception; the note keeps its stored reception while it
// is edited.
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

#include <QGridLayout>

#include <cmath>

namespace {

using nota_entrada::campo;
using nota_entrada::editando;

// Receptions of the company and entity bound, not received by an incoming invoice of their number
// and series; with `propria`, not any invoice's reception either.
QString recepcoesLivres(bool propria)
{
    // Returns the query from FROM onward: callers put their own SELECT before it and may append
    // further AND conditions or an ORDER BY, which is why each part ends in a line break.
    // CODIGO_EMPRESA and ID_ENTIDADE must be bound. A null number or series equals nothing in SQL,
    // so such a reception passes the first NOT EXISTS.
    return QStringLiteral("  FROM NOVRA_VEN.RECEPCAO_PRODUTO R\n"
                          " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA AND R.ID_ENTIDADE = :ID_ENTIDADE\n"
                          "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.NOTA_ENTRADA = R.NUMERO_NOTA_ENTRADA AND N.SERIE = R.SERIE)\n")
           + (propria ? QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_ENTRADA N WHERE N.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)\n")
                      : QString());
}

// The entity of the note's supplier.
QVariant entidadeFornecedor(TDataSet *nota)
{
    // Receptions are kept by entity while the note holds a supplier code, so the code is
    // translated before they are searched.
    return BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_FORNECEDOR"), QString(),
                      campo(nota, "CODIGO_FORNECEDOR")->Value());
}

// One part of the note's bulletins: those of the note not 'R', with the outgoing invoice `saida`
// names. A bulletin whose order has several outgoing invoices is listed once per invoice.
QString boletinsDaNota(const char *saida)
{
    // `saida` is pasted in as the join condition and may use the aliases B and S. The join is an
    // inner one, so a bulletin with no matching outgoing invoice is not listed. NVL turns a null
    // OPERACAO into a blank, because null <> 'R' is not true in SQL and would drop the row. Any
    // OPERACAO other than 'I', null included, shows as "Parcial".
    return QStringLiteral("SELECT B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO, S.NOTA_SAIDA NF,\n"
                          "       CASE WHEN B.OPERACAO = 'I' THEN 'Integral' ELSE 'Parcial' END TIPO_DEVOLUCAO,\n"
                          "       CASE WHEN B.GERA_RECEPCAO_FISICA = 1 THEN 'Sim' ELSE 'Não' END DESC_RECEPCAO_FISICA, B.CODIGO_CLIENTE\n"
                          "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                          "  JOIN NOVRA_MAT.NOTA_SAIDA S ON ")
           + QString::fromLatin1(saida)
           + QStringLiteral("\n"
                            " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(B.OPERACAO, ' ') <> 'R'");
}

// A bulletin's products value and customer: its items grouped by outgoing invoice, order,
// customer, product, unit value and unit, each group its (weight for "KG", else quantity) times
// the unit value to the cent, added per outgoing invoice, order and customer. The first such total
// is the bulletin's: one whose order has several outgoing invoices counts once, not per invoice.
const char *const kValorBoletim =
    "SELECT /*PRG #1754*/ G.CODIGO_CLIENTE, SUM(G.VALOR) VALOR FROM (\n"
    "SELECT I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PEDIDO, I.CODIGO_CLIENTE, ROUND(SUM(I.MEDIDA * I.VALOR_UNITARIO), 2) VALOR FROM (\n"
    "SELECT S.SEQUENCIAL_NOTA_SAIDA, B.SEQUENCIAL_PEDIDO, B.CODIGO_CLIENTE, BI.SEQUENCIAL_PRODUTO, NVL(BI.VALOR_UNITARIO, 0) VALOR_UNITARIO,\n"
    "       CASE WHEN NVL(UPPER(TRIM(BI.CODIGO_UNIDADE_MEDIDA)), 'KG') IN ('KG', '') THEN 'KG' ELSE UPPER(TRIM(BI.CODIGO_UNIDADE_MEDIDA)) END UNIDADE,\n"
    "       CASE WHEN NVL(UPPER(TRIM(BI.CODIGO_UNIDADE_MEDIDA)), 'KG') IN ('KG', '') THEN NVL(BI.PESO, 0) ELSE NVL(BI.QUANTIDADE, 0) END MEDIDA\n"
    "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
    "  JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA = B.ID_BOLETIM_OCORRENCIA_DEV\n"
    "  LEFT JOIN NOVRA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND S.CODIGO_CLIENTE = B.CODIGO_CLIENTE\n"
    " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BO AND NVL(B.OPERACAO, ' ') <> 'R') I\n"
    " GROUP BY I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PEDIDO, I.CODIGO_CLIENTE, I.SEQUENCIAL_PRODUTO, I.VALOR_UNITARIO, I.UNIDADE) G\n"
    " GROUP BY G.SEQUENCIAL_NOTA_SAIDA, G.SEQUENCIAL_PEDIDO, G.CODIGO_CLIENTE\n"
    " ORDER BY G.SEQUENCIAL_NOTA_SAIDA, G.SEQUENCIAL_PEDIDO, G.CODIGO_CLIENTE";

// Ties a bulletin to the note (or unties it); `usado` also marks it as used by an incoming invoice.
void amarraBoletim(const QVariant &bo, const QVariant &nota, bool amarra, bool usado)
{
    QString sets = amarra ? QStringLiteral("SEQUENCIAL_NOTA_ENTRADA = :NOTA") : QStringLiteral("SEQUENCIAL_NOTA_ENTRADA = NULL");
    // NOTA_ENTRADA = 1 takes the bulletin out of the search in SpeedButton8Click, which offers
    // only those with 0 or null; untying with 0 puts it back.
    if (usado)
        sets += amarra ? QStringLiteral(", NOTA_ENTRADA = 1") : QStringLiteral(", NOTA_ENTRADA = 0");
    auto u = NovaConsulta(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_VEN.BOLETIM_OCORRENCIA_DEV SET ") + sets
                          + QStringLiteral(" WHERE ID_BOLETIM_OCORRENCIA_DEV = :BO AND NVL(OPERACAO, ' ') <> 'R'"));
    // The NOTA parameter is in the statement only when tying, so it is bound only then.
    if (amarra)
        u->ParamByName(QStringLiteral("NOTA"))->SetValue(nota);
    u->ParamByName(QStringLiteral("BO"))->SetValue(bo);
    // A bulletin with OPERACAO 'R' matches no row, and the statement then changes nothing without
    // raising an error.
    u->ExecSQL();
}

// What a tie or untie changes in the note, given back when it fails.
struct TotaisBoletim {
    // Names and saved values share their index. A field added here also needs a larger `valores`
    // and a higher bound in both loops.
    static constexpr const char *campos[] = {"TOTAL_PRODUTOS", "VALOR_TOTAL", "CODIGO_CLIENTE", "DATA_EMISSAO"};
    QVariant valores[4];
    // Must run before PreencherDados, which overwrites these fields.
    void guarda(TDataSet *n)
    {
        for (int i = 0; i < 4; ++i)
            valores[i] = campo(n, campos[i])->Value();
    }
    // Puts the values back into the note's edit buffer only; nothing is saved here. The failed
    // step may have left the note out of edit, and a field can be set only while editing.
    void devolve(TDataSet *n) const
    {
        if (!editando(n))
            n->Edit();
        for (int i = 0; i < 4; ++i)
            campo(n, campos[i])->SetValue(valores[i]);
    }
};

// Rounds to the cent, halves away from zero, so that repeated sums gather no binary residue: 0.1 +
// 0.2 gives 0.30000000000000004 and comes back as 0.3.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::montaListasBoletim()
{
    // The first part finds outgoing invoices by the bulletin's order, the second by the invoice
    // the bulletin itself names when OPCAO_DEVOLUCAO is 'C' or 'N'. UNION rather than UNION ALL
    // removes the row both parts return for the same invoice.
    Q_BO = NovaQuery(this, QStringLiteral("Q_BO"),
                     QStringLiteral("SELECT /*PRG #1754*/ * FROM (\n") + boletinsDaNota("S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO")
                         + QStringLiteral("\nUNION\n")
                         + boletinsDaNota("S.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA AND B.OPCAO_DEVOLUCAO IN ('C', 'N')")
                         + QStringLiteral(") L\n ORDER BY L.ID_BOLETIM_OCORRENCIA_DEV, L.NF"));
    // Order items with MODO_EMBARQUE 'L' behind the note's bulletins. DISTINCT is needed because
    // several bulletin items can point to the same order item.
    Q_ItemPedidoBO = NovaQuery(this, QStringLiteral("Q_ItemPedidoBO"),
                               QStringLiteral("SELECT /*PRG #1754*/ DISTINCT IP.SEQUENCIAL_ITEM_PEDIDO\n"
                                              "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                                              "  JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA = B.ID_BOLETIM_OCORRENCIA_DEV\n"
                                              "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO\n"
                                              " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(B.OPERACAO, ' ') <> 'R'\n"
                                              "   AND IP.MODO_EMBARQUE = 'L'\n"
                                              " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"));
}

// Needs Q_BO, so montaListasBoletim has to run first.
void TF_Nota_Entrada_Detalhe_Novo::montaBoletim()
{
    DS_BO = new TDataSource(this);
    DS_BO->setObjectName(QStringLiteral("DS_BO"));
    DS_BO->SetDataSet(Q_BO);
    cxGridBO = new TcxGrid(GrBoletim);
    cxGridBO->setObjectName(QStringLiteral("cxGridBO"));
    cxGridBO->setMinimumHeight(70);
    view_BO = cxGridBO->AddView();
    view_BO->setObjectName(QStringLiteral("view_BO"));
    view_BO->ReadOnly = true;
    view_BO->AddColumn(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), QStringLiteral("B.O."), 60);
    view_BO->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 70);
    view_BO->AddColumn(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("Pedido"), 60);
    view_BO->AddColumn(QStringLiteral("NF"), QStringLiteral("N.F."), 60);
    view_BO->AddColumn(QStringLiteral("TIPO_DEVOLUCAO"), QStringLiteral("Tipo Devolução"), 80);
    view_BO->AddColumn(QStringLiteral("DESC_RECEPCAO_FISICA"), QStringLiteral("Recepção Física"), 60).Visible = false;
    view_BO->ColumnsChanged();
    view_BO->SetDataSource(DS_BO);
    // rowCount() is the first row below the existing ones, and the grid spans every column of the
    // group.
    if (auto *g = qobject_cast<QGridLayout *>(GrBoletim->layout()))
        g->addWidget(cxGridBO, g->rowCount(), 0, 1, qMax(1, g->columnCount()));
    PopupBO = new TPopupMenu(view_BO);
    AdicionaBO = PopupBO->Add(QStringLiteral("Adiciona"), QStringLiteral("Ins"));
    ModificaBO = PopupBO->Add(QStringLiteral("Modifica"));
    ModificaBO->setVisible(false);
    ModificaBO->setEnabled(false);
    ExcluiBO = PopupBO->Add(QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"));
    SpeedButton8->OnClick = [this](QObject *s) { SpeedButton8Click(s); };
    SpeedButton9->OnClick = [this](QObject *s) { SpeedButton9Click(s); };
    // Menu and buttons share their handlers, which test the button's enabled state themselves;
    // disabling the button therefore also stops the menu entry and its key.
    AdicionaBO->OnClick = [this](QObject *s) { SpeedButton8Click(s); };
    ExcluiBO->OnClick = [this](QObject *s) { SpeedButton9Click(s); };

    // The returns' financial rule, two columns.
    auto *v = GrRegraFinanceira->layout() ? GrRegraFinanceira->layout() : new QGridLayout(GrRegraFinanceira);
    cxDB_RegraFinanceira = new TDBRadioGroup(GrRegraFinanceira);
    cxDB_RegraFinanceira->setObjectName(QStringLiteral("cxDB_RegraFinanceira"));
    cxDB_RegraFinanceira->SetItems({QStringLiteral("Reembolso"), QStringLiteral("Compensação")});
    // Values pair with the captions by position, 'R' with "Reembolso" and 'C' with "Compensação".
    // ajustaRegraFinanceira counts on 'R' being at index 0.
    cxDB_RegraFinanceira->Values = {QStringLiteral("R"), QStringLiteral("C")};
    cxDB_RegraFinanceira->SetDataField(QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"));
    v->addWidget(cxDB_RegraFinanceira);
}

// Answers from the list as last read, not from the table: a bulletin just tied counts only after
// Q_BO is read again. PreencherDados depends on that.
bool TF_Nota_Entrada_Detalhe_Novo::possuiBoletins() const { return Q_BO->Active() && !Q_BO->IsEmpty(); }

// Works a bulletin's value into the note, or out of it, in the edit buffer only; the caller saves
// and ties. A first bulletin of 100.00 replaces whatever products value the note had, a second of
// 50.50 makes it 150.50, and removing the first leaves 50.50.
void TF_Nota_Entrada_Detalhe_Novo::PreencherDados(bool Adiciona, const QVariant &BO)
{
    TDataSet *n = MainTable;
    auto q = NovaConsulta(QString::fromLatin1(kValorBoletim));
    q->ParamByName(QStringLiteral("BO"))->SetValue(BO);
    q->Open();
    // No row means no items, and the value is 0. Otherwise the first row is taken. Cents are
    // rounded after equal items are summed: two items of the same product, 2.5 kg each at 3.33,
    // give 16.65, whereas rounding each 8.325 first would give 16.66.
    const double valor = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("VALOR"))->AsFloat();
    if (!editando(n))
        n->Edit();
    TField *total = campo(n, "TOTAL_PRODUTOS");
    if (!Adiciona) {
        // Removal only lowers the value: the customer and issue date set by the first bulletin
        // stay, even when the last one goes.
        total->SetAsFloat(centavos(total->AsFloat() - valor));
    } else if (possuiBoletins()) {
        total->SetAsFloat(centavos(total->AsFloat() + valor));
    } else {
        // The first bulletin names the customer and, when the note has none, its issue day.
        campo(n, "CODIGO_CLIENTE")->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        // Setting the field from code does not make the box lose focus, so its exit handler is
        // called by hand.
        DBEdit1Exit(DBEdit1);
        if (campo(n, "DATA_EMISSAO")->IsNull())
            campo(n, "DATA_EMISSAO")->SetValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        // Assigned, not added, so a value typed earlier does not mix with the bulletin's.
        total->SetAsFloat(valor);
    }
    // In all three cases the note's total is set equal to its products value.
    campo(n, "VALOR_TOTAL")->SetAsFloat(total->AsFloat());
}

void TF_Nota_Entrada_Detalhe_Novo::reabreItensSelecionando()
{
    // The flag is on only while the items are reopened. The catch turns it off before passing the
    // error on, so a failed read does not leave it set.
    vSelecao = true;
    try {
        reabreNaNota(Q_Item_Entrada);
    } catch (...) {
        vSelecao = false;
        throw;
    }
    vSelecao = false;
}

void TF_Nota_Entrada_Detalhe_Novo::ajustaRegraFinanceira()
{
    if (!GrRegraFinanceira->isVisibleTo(GrBoletim))
        return;
    // Enabled first, so that the choice opens again once no card order is left among the
    // bulletins.
    cxDB_RegraFinanceira->setEnabled(true);
    if (!PossuiBoletimPedidoCartao(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->AsFloat()))
        return;
    // A return whose order was charged by card is refunded.
    if (!editando(MainTable))
        MainTable->Edit();
    // The field holds the rule, and the group is then set to the same choice and locked. The note
    // stays in edit, to be saved later.
    campo(MainTable, "REGRA_FINANCEIRA_DEVOLUCAO")->SetAsString(QStringLiteral("R"));
    cxDB_RegraFinanceira->SetItemIndex(0);
    cxDB_RegraFinanceira->setEnabled(false);
}

// Adds a bulletin: the user picks one, its value goes into the note, the note is saved and the
// bulletin tied, and the lists and totals are refreshed. Does nothing unless the note is being
// edited.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton8Click(QObject *)
{
    TDataSet *n = MainTable;
    if (!SpeedButton8->isEnabled() || !n || !editando(n))
        return;
    // Offers the company's unused bulletins for the note's customer, by code or by CGC. While the
    // note has no customer the null code matches none, and only CGC_CLIENTE can find them.
    const QVariant bo = PesquisaGlobal5(
        QStringLiteral("SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\",\n"
                       "       CASE WHEN B.GERA_RECEPCAO_FISICA = 1 THEN 'Sim' ELSE 'Não' END \"Efetuar Devolução Física\",\n"
                       "       C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Cliente\"\n"
                       "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                       "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE\n"
                       " WHERE NVL(B.NOTA_ENTRADA, 0) = 0 AND NVL(B.OPERACAO, ' ') <> 'R' AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       "   AND (C.CODIGO_CLIENTE = :CODIGO_CLIENTE OR C.CGC_MATRIZ = :CGC_CLIENTE)\n"
                       " ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV"),
        {{QStringLiteral("CODIGO_EMPRESA"), campo(n, "CODIGO_EMPRESA")->Value()},
         {QStringLiteral("CODIGO_CLIENTE"), campo(n, "CODIGO_CLIENTE")->Value()},
         {QStringLiteral("CGC_CLIENTE"), campo(n, "CGC_CLIENTE")->Value()}},
        1, 1, 1, pgWordSearch);
    if (!bo.isNull()) {
        // The focus leaves the products box before the code below sets its field.
        if (DBEdtTotalProdutos->hasFocus())
            DBEdtValorServico->setFocus();
        auto itens = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI\n"
                                                 "  JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B ON B.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA\n"
                                                 " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BO AND NVL(B.OPERACAO, ' ') <> 'R'"));
        itens->ParamByName(QStringLiteral("BO"))->SetValue(bo);
        itens->Open();
        // A bulletin without items would enter as 0.00. It is refused before anything is written,
        // and the recalculation at the end is skipped too.
        if (itens->Fields(0)->AsInteger() == 0) {
            MessageBox(QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "), QStringLiteral("Aviso"),
                       MB_OK | MB_ICONWARNING);
            return;
        }
        // A new note is stored first: the bulletin ties to a stored note.
        if (n->State() == TDataSetState::dsInsert)
            gravaEMantemEdicao();
        // Taken after a new note's first save. That save lies outside the unit of work, so it
        // stays even if the tie fails.
        TotaisBoletim antes;
        antes.guarda(n);
        // The note's new totals and the tie are one unit of work.
        UnidadeTrabalho unidade(MainTable->database(), QStringLiteral("boletim_ocorrencia"));
        try {
            // Q_BO must still show the list without this bulletin here; read again earlier, it
            // would make a first bulletin look like a further one, and its value would be added to
            // the old total instead of replacing it.
            PreencherDados(true, bo);
            gravaEMantemEdicao();
            amarraBoletim(bo, campo(n, "SEQUENCIAL_NOTA_ENTRADA")->Value(), true, v_atualiza_boletim);
            unidade.confirma();
            reabreNaNota(Q_BO);
        } catch (const EAbort &) {
            // An abort is passed on without a message, which also stops the caller and skips the
            // refresh below.
            unidade.desfaz();
            antes.devolve(n);
            reabreNaNota(Q_BO);
            throw;
        } catch (const std::exception &e) {
            // The database is rolled back first, then the note's fields are restored and the list
            // read again, so the screen matches what is stored. After the message the method goes
            // on to the refresh.
            unidade.desfaz();
            antes.devolve(n);
            reabreNaNota(Q_BO);
            MessageBox(QStringLiteral("Problemas ao adicionar o B.O.! ") + QString::fromUtf8(e.what()), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        }
    }
    // Also reached when the search was cancelled or the tie failed, so the totals are worked out
    // again in those cases too.
    AtualizaValorNota();
    Valor_Total();
    PesoNota();
    reabreItensSelecionando();
    ajustaRegraFinanceira();
}

// Removes the bulletin selected in the list, in one unit of work like the adding. It needs a note
// in edit and at least one listed bulletin.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton9Click(QObject *)
{
    TDataSet *n = MainTable;
    if (!SpeedButton9->isEnabled() || !n || !editando(n) || !possuiBoletins())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir o registro selecionado?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // The key is copied now, because the list is read again before the method ends.
        const QVariant bo = campo(Q_BO, "ID_BOLETIM_OCORRENCIA_DEV")->Value();
        TotaisBoletim antes;
        antes.guarda(n);
        UnidadeTrabalho unidade(MainTable->database(), QStringLiteral("boletim_ocorrencia"));
        try {
            // The bulletin can be untied before its value is subtracted, since PreencherDados
            // finds the value by the bulletin's own key and not through the note.
            amarraBoletim(bo, QVariant(), false, v_atualiza_boletim);
            PreencherDados(false, bo);
            gravaEMantemEdicao();
            unidade.confirma();
        } catch (const EAbort &) {
            unidade.desfaz();
            antes.devolve(n);
            // Read again here because the rethrow skips the common reopening at the end.
            reabreNaNota(Q_BO);
            throw;
        } catch (const std::exception &e) {
            unidade.desfaz();
            antes.devolve(n);
            reabreNaNota(Q_BO);
            MessageBox(QStringLiteral("Problemas ao excluir o B.O.! ") + QString::fromUtf8(e.what()), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        }
    }
    reabreNaNota(Q_BO);
    // With the bulletin gone, the financial rule may no longer be forced by a card order, so the
    // lock is worked out again.
    ajustaRegraFinanceira();
}

void TF_Nota_Entrada_Detalhe_Novo::ValidaRegraFinanceiraBO()
{
    // Calls for a rule only when a bulletin is tied, the group is shown and nothing is chosen; a
    // value of blanks counts as nothing.
    if (possuiBoletins() && GrRegraFinanceira->isVisibleTo(GrBoletim) && campo(MainTable, "REGRA_FINANCEIRA_DEVOLUCAO")->AsString().trimmed().isEmpty())
        paraFechamento(QStringLiteral("Atenção! Para continuar escolha a Regra Financeira na aba Dados!"), true);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Enter(QObject *)
{
    TDataSet *n = MainTable;
    // Kept before anything else, since the value may be set to 0 further down.
    old_total_produtos = campo(n, "TOTAL_PRODUTOS")->AsFloat();
    if (solicitarBoletimOcorrencia() != 1)
        return;
    // The bulletins give the products value: it is not typed while one is tied.
    const bool presa = possuiBoletins();
    // Set both ways, so the box opens for typing again once the last bulletin is untied. With none
    // tied, entering it while the note is in edit clears the value to 0.
    DBEdtTotalProdutos->SetReadOnly(presa);
    if (presa)
        MessageBox(QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "),
                   QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    else if (editando(n))
        campo(n, "TOTAL_PRODUTOS")->SetAsFloat(0);
}

void TF_Nota_Entrada_Detalhe_Novo::montaRecepcao()
{
    // The edit is found by its object name and may be null; the search button works without it.
    DBEdit16 = GrRecepcao->findChild<TDBEdit *>(QStringLiteral("DBEdtRecepcao"));
    SpeedButton7 = new TSpeedButton(GrRecepcao, QStringLiteral("..."));
    SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));
    if (auto *g = qobject_cast<QGridLayout *>(GrRecepcao->layout()))
        g->addWidget(SpeedButton7, 0, g->columnCount());
    SpeedButton7->OnClick = [this](QObject *s) { SpeedButton7Click(s); };
    if (DBEdit16) {
        DBEdit16->OnExit = [this](QObject *s) { DBEdit16Exit(s); };
        DBEdit16->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
            // F3 does what the button does, and only while the button is enabled. Zeroing the key
            // marks it as handled.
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
    // The strict list is used, so a reception already held by any invoice is not offered, this
    // note's own included.
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1754*/ R.ID_RECEPCAO_PRODUTO \"Código Recepção\", R.DATA_RECEPCAO \"Data\", "
                                                      "R.NUMERO_ROMANEIO \"Nº Romaneio\"\n")
                                           + recepcoesLivres(true) + QStringLiteral(" ORDER BY R.ID_RECEPCAO_PRODUTO"),
                                       {{QStringLiteral("CODIGO_EMPRESA"), campo(MainTable, "CODIGO_EMPRESA")->Value()}, {QStringLiteral("ID_ENTIDADE"), entidade}},
                                       1, 1, 1, pgWordSearch);
    // A cancelled search leaves the note's present reception as it was.
    if (v.isNull())
        return;
    campo(MainTable, "ID_RECEPCAO_PRODUTO")->SetValue(v);
    // A picked reception goes through the same check as a typed one. The handler ignores its
    // sender, so the button can stand in for the edit.
    DBEdit16Exit(SpeedButton7);
}

// Checks that the reception entered is a free one of the note's company and supplier. An empty one
// is accepted.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit(QObject *)
{
    if (!MainTable || !editando(MainTable))
        return;
    TField *recepcao = campo(MainTable, "ID_RECEPCAO_PRODUTO");
    if (recepcao->IsNull() || recepcao->AsString().trimmed().isEmpty())
        return;
    // The stored reception stays the note's own while it is edited.
    const bool nova = MainTable->State() == TDataSetState::dsInsert || recepcao->OldValue().toString() != recepcao->Value().toString();
    // A stored note holding reception 50 and left at 50 is counted without the second NOT EXISTS,
    // which its own row would fail. Changed to 51, or on a new note, the reception must not belong
    // to any invoice.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*)\n") + recepcoesLivres(nova)
                          + QStringLiteral("   AND R.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo(MainTable, "CODIGO_EMPRESA")->Value());
    q->ParamByName(QStringLiteral("ID_ENTIDADE"))->SetValue(entidadeFornecedor(MainTable));
    q->ParamByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetValue(recepcao->Value());
    q->Open();
    if (q->Fields(0)->AsInteger() > 0)
        return;
    MessageBox(QStringLiteral("Recepção do Produto não informada no Sistema!"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    // Cleared before the abort, so the refused number does not stay in the note.
    recepcao->Clear();
    if (DBEdit16 && DBEdit16->isVisible())
        DBEdit16->setFocus();
    // Raises the silent abort, so whatever called this handler stops as well; the user has already
    // had the message.
    Abort();
}
