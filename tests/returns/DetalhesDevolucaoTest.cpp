// The return details view in both modes: the header, the three tabs and the commission totals of
// a return with instructions, discounted items and commission entries; a title without an order;
// an account with debits only; the title and the order opened locked, writing nothing; the host
// screens a mode reads being absent.
#include "DevolucaoFixture.h"
#include "U_AprovacaoTituloPagar.h"
#include "U_Historico_Cliente_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "returns/U_AprovacaoTituloPagarDetalhe.h"

namespace {

using Detalhes = TF_AprovacaoTituloPagarDetalhe;

// The observation of instruction 1: 300 characters, of which the grid shows the first 250.
const QString kObservacao = QString(250, QLatin1Char('a')) + QString(50, QLatin1Char('b'));

// Each test queues a callback with modal->expect and then opens the view. The callback runs while
// the form is on show, makes its checks and returns the result that ends it. A test picks the mode
// by its preparation: tituloAtual with entradaHistorico for the client history, aprovacaoEm for
// the approval list. The static helpers turn grids into plain strings for comparison.
class DetalhesDevolucao : public DevolucaoFixture {
protected:
    // The base SetUp runs first because the rows below lean on data not inserted here: client 30,
    // representative 20, order 500 and product 50.
    void SetUp() override
    {
        DevolucaoFixture::SetUp();
        // The statements run in list order, so a row comes after those it refers to: reason 101
        // before the item returned for it, the invoices before their link to title 700, the
        // shipment before instruction 1. fromUtf8 keeps the accents that the labels and grids are
        // later compared with.
        for (const char *sql : {
                 // What the receivable titles list reads of a title.
                 "UPDATE NOVRA.CONFIG_NOVRA SET MOEDA_NACIONAL = 1, PLANO_CONTAS_UNIFICADO = 0",
                 "UPDATE NOVRA_FIS.EMPRESA SET CODIGO_INDICE = 1",
                 "UPDATE NOVRA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 1",
                 "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
                 "INSERT INTO NOVRA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (1, TO_DATE('01/01/2000', 'DD/MM/YYYY'), 1)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')",
                 "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (500, 'Receita de vendas', 1, 1)",
                 "UPDATE NOVRA_FIN.REPRESENTANTE SET RAZAO_SOCIAL = 'Carlos Representações Ltda' WHERE CODIGO_REPRESENTANTE = 20",
                 "INSERT INTO NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (101, 'Avaria', 1)",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) VALUES (51, 510, 'Picanha', 1)",
                 // Two discounted returned items and one without discount.
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, DESCONTO, "
                 "QUANTIDADE_DEVOLVIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO) VALUES (5001, 500, 50, 10, 12.5, 3, 101, 'D')",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, DESCONTO) "
                 "VALUES (5002, 500, 51, 4, 0)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, DESCONTO, "
                 "QUANTIDADE_DEVOLVIDA, TIPO_DEVOLUCAO) VALUES (5003, 500, 51, 6, 7.5, 1.5, 'Q')",
                 // Two invoices of the order and a cancelled one.
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOTA_SAIDA, SITUACAO) VALUES (901, 500, 1234, 'I')",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOTA_SAIDA, SITUACAO) VALUES (902, 500, 1201, 'G')",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOTA_SAIDA, SITUACAO) VALUES (903, 500, 1300, 'C')",
                 // The title of the order (related through both invoices) and one of no order.
                 "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
                 "CODIGO_REPRESENTANTE, NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, SEQUENCIAL_ESPECIE_TITULO, "
                 "CODIGO_EMPENHO, CODIGO_INDICE, ORIGEM, USUARIO_CRIACAO) "
                 "VALUES (700, 1, 1, 30, 20, 'DV-700', 500, TRUNC(SYSDATE) - 10, TRUNC(SYSDATE) + 20, TRUNC(SYSDATE) + 20, 1, 500, 1, 'D', 'FATURISTA')",
                 "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
                 "CODIGO_REPRESENTANTE, NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO) "
                 "VALUES (701, 1, 1, 30, 20, 'AV-701', 80, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) + 30)",
                 "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                 "VALUES (700, 901, 500)",
                 "INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                 "VALUES (700, 902, 500)",
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (5, 'Abatimento')",
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (6, 'Prorrogação')",
                 "INSERT INTO NOVRA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA) VALUES (40, 4040, TRUNC(SYSDATE) - 2)",
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                 "COMPLEMENTO, DATA, USUARIO_CRIACAO, SEQUENCIAL_REMESSA) VALUES (1, 700, 5, '20,00', TRUNC(SYSDATE) - 3, 'FATURISTA', 40)",
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                 "COMPLEMENTO, DATA, USUARIO_CRIACAO, OBSERVACAO) VALUES (2, 700, 6, '15 dias', TRUNC(SYSDATE) - 1, 'COBRANCA', 'Cliente pediu')",
                 // An instruction of the other title.
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                 "COMPLEMENTO, DATA, USUARIO_CRIACAO) VALUES (3, 701, 5, '1,00', TRUNC(SYSDATE), 'FATURISTA')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (1, 'Comissão de venda', 'C')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (2, 'Estorno por devolução', 'D')",
             })
            host(QString::fromUtf8(sql));
        // Has to follow the loop: it updates instruction 1, and an UPDATE that meets no row
        // changes nothing.
        instrucaoLonga();
        // The order's account: a credit of 3% on 1000 and a debit of 3% on 200.
        conta(1, 1, "L", 1000, 30);
        conta(2, 2, "D", 200, 6);
        // The client is opened only after the titles are in the database, so that tituloAtual can
        // find them in Q_Titulo.
        historico = new TF_Historico_Cliente_Detalhe();
        F_Historico_Cliente_Detalhe = historico;
        historico->AbreCliente(30);
    }

    void TearDown() override
    {
        // The global is cleared before the form goes, so nothing can reach a deleted form through
        // it. The approval form is a member of the fixture, so only its pointer is reset here. The
        // base comes last, the reverse of SetUp.
        F_Historico_Cliente_Detalhe = nullptr;
        delete historico;
        F_AprovacaoTituloPagar = nullptr;
        DevolucaoFixture::TearDown();
    }

    // Instruction 1 is inserted without an observation; the 300 characters arrive here as a bound
    // value.
    void instrucaoLonga() { host("UPDATE NOVRA_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :o WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 1", {{"o", kObservacao}}); }

    // The rate is fixed at 3 and the commission is not calculated, so the caller passes a matching
    // pair: 1000 with 30, 200 with 6, 150 with 4.5. The id also sets the creation date and the
    // document: id 2 was created two days ago and is DOC-2. It must be unique within the test.
    void conta(int id, int especie, const char *liberacao, double base, double valor, int pedido = 500)
    {
        host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_ESPECIE_COMISSAO, TIPO_LIBERACAO, DATA_CRIACAO, DATA, USUARIO, DOCUMENTO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR) "
             "VALUES (:id, 20, :p, :e, :l, TRUNC(SYSDATE) - :id, TRUNC(SYSDATE), 'FATURISTA', :doc, :b, 3, :v)",
             {{"id", id}, {"p", pedido}, {"e", especie}, {"l", liberacao}, {"doc", QStringLiteral("DOC-%1").arg(id)}, {"b", base}, {"v", valor}});
    }

    // The client history on a title.
    void tituloAtual(int chave) { ASSERT_TRUE(historico->Q_Titulo->Locate("SEQUENCIAL_TITULO_RECEBER", chave)); }

    // The return order entry editing order 500, as the client history opens it.
    TF_DevolucaoDigitacaoPedido *entradaHistorico()
    {
        // The wizard is built only when none is open, since the entry works on its query.
        if (!F_DevolucaoMercadoriaAssistente)
            F_DevolucaoMercadoriaAssistente = CreateForm<TF_DevolucaoMercadoriaAssistente>();
        TQuery *q = F_DevolucaoMercadoriaAssistente->Q_Pedido;
        // Closed and opened again so that the query runs with the new order number, even if the
        // wizard already had it open.
        q->Close();
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(500);
        q->Open();
        TF_DevolucaoDigitacaoPedido *e = entrada();
        // The entry edits the wizard's own row of order 500, so the wizard must stay alive as long
        // as the entry uses it.
        e->MainTable = q;
        e->Historico_Pedido = true;
        return e;
    }

    // The approval list on a title.
    void aprovacaoEm(int chave)
    {
        // Stopped here, the timer can only be running later if the code under test started it,
        // which is what the timer checks rely on.
        aprovacao.Timer1->SetEnabled(false);
        aprovacao.Q_Empresa->Open();
        // The list is cut down to one row holding just the title's key. Whatever else the view
        // shows in approval mode, the order included, it has to find from that key.
        aprovacao.Q_Titulo->SQL.SetText(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(chave));
        aprovacao.Q_Titulo->Open();
        // A pointer to the fixture's member, not a new form; TearDown resets it and nobody deletes
        // it.
        F_AprovacaoTituloPagar = &aprovacao;
    }

    // Every column of a grid's rows, as the grid shows them, one line per row.
    static QStringList linhas(TDBGrid *g)
    {
        // Cells are compared as displayed text, so 12.5 is expected as "12,50". An empty cell
        // leaves its bar in place: an item without a reason reads "7,50||Quebra de Peso", and a
        // row whose last cell is empty ends in a bar.
        QStringList out;
        for (int r = 0; r < g->RowCount(); ++r) {
            QStringList cels;
            for (int c = 0; c < g->ColumnCount(); ++c)
                cels << g->CellText(r, c);
            out << cels.join(QLatin1Char('|'));
        }
        return out;
    }
    static QStringList titulos(TDBGrid *g)
    {
        QStringList out;
        for (const TColumn &c : g->Columns)
            out << c.Title;
        return out;
    }

    QStringList linhaTitulo(int chave)
    {
        // Reads every column, so a change to any field of the title shows up when two snapshots
        // are compared. A null becomes an empty string, and a key with no row gives an empty list.
        QStringList out;
        for (const auto &row : host(QStringLiteral("SELECT * FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(chave)).result.rows)
            for (const QVariant &v : row)
                out << v.toString();
        return out;
    }

    static bool editavel(QWidget *w)
    {
        // Only a line edit can count as editable; any other kind of widget gives false. Either
        // being disabled, itself or through its parent, or being read-only is enough to lock it.
        auto *e = qobject_cast<QLineEdit *>(w);
        return w->isEnabled() && e && !e->isReadOnly();
    }

    // The rows are dated by the database's SYSDATE and this by the local clock, so both must be on
    // the same day: data(-3) matches TRUNC(SYSDATE) - 3.
    static QString data(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

    // What both modes show for title 700 of order 500.
    static void confereDevolucao(Detalhes *v)
    {
        // The function is static, like the helpers it calls, so that callbacks that capture
        // nothing can use it.
        EXPECT_EQ(v->Caption(), QStringLiteral("Detalhes da Devolução"));
        EXPECT_EQ(v->lbPedido->text(), "500");
        // Ordered by invoice number, not by key: 1201 has key 902 and still precedes 1234, key
        // 901. The cancelled 1300 is left out.
        EXPECT_EQ(v->lbNotaFiscal->text(), "1201, 1234");
        // The representative's code is padded to eight digits, 20 becoming 00000020.
        EXPECT_EQ(v->lbAgente->text(), QStringLiteral("00000020 - Carlos Representações Ltda"));
        EXPECT_EQ(v->lbTitulo->text(), "DV-700");
        EXPECT_EQ(v->PageControl1->ActivePage(), v->Tab_Instrucoes);
        QStringList abas;
        for (int i = 0; i < v->PageControl1->PageCount(); ++i)
            abas << v->PageControl1->tabText(i);
        EXPECT_EQ(abas, (QStringList{QStringLiteral("Instruções"), "Itens Devolvidos", "Conta Corrente"}));

        EXPECT_EQ(titulos(v->grdInstrucoes), (QStringList{"Data", QStringLiteral("Usuário"), QStringLiteral("Descrição"), "Complemento",
                                                          QStringLiteral("Observação")}));
        // Oldest instruction first, and the one of title 701 stays out. Title 700 has two link
        // rows, one per invoice, yet each instruction appears once; a plain join through the links
        // would give four lines. The long observation ends exactly where its letters change from a
        // to b.
        EXPECT_EQ(linhas(v->grdInstrucoes), (QStringList{data(-3) + "|FATURISTA|Abatimento|20,00|" + QString(250, QLatin1Char('a')),
                                                         data(-1) + QStringLiteral("|COBRANCA|Prorrogação|15 dias|Cliente pediu")}));

        // Only the discounted items, each met by the debit entry of the account (6,00).
        EXPECT_EQ(titulos(v->grdItens), (QStringList{"Produto", "Qtde Devolvida", "Desconto", "Motivo", "Tipo"}));
        // Item 5002 has no discount and is missing. Item 5003 has no reason and must still appear,
        // so the lookup of the reason may not drop rows. The stored kinds D and Q are shown as
        // words.
        EXPECT_EQ(linhas(v->grdItens), (QStringList{QStringLiteral("Contrafilé|3,00|12,50|Avaria|Devolução"), "Picanha|1,50|7,50||Quebra de Peso"}));
        TQuery *c = v->Q_Comissao;
        // Reading the grid may have moved the query, so it goes back to the first row. The total
        // there covers both items, 12.5 + 7.5 = 20, not just the current one.
        c->First();
        EXPECT_DOUBLE_EQ(c->FieldByName("DESCONTO_TOTAL")->AsFloat(), 12.5 + 7.5);
        EXPECT_EQ(c->FieldByName("DESC_COMISSAO")->DisplayText(), "6,00");

        EXPECT_EQ(titulos(v->grdContaCorrente), (QStringList{"Tipo", QStringLiteral("Data Criação"), QStringLiteral("Usuário"), QStringLiteral("Liberação"),
                                                            "Documento", QStringLiteral("Comissão"), "Valor Base", QStringLiteral("Alíquota")}));
        // The letter in the first column comes from the commission kind of the entry, not from its
        // release type: DOC-1 is released as L and shows C.
        EXPECT_EQ(linhas(v->grdContaCorrente), (QStringList{"D|" + data(-2) + "|FATURISTA|" + data(0) + "|DOC-2|6,00|200,00|3,00",
                                                           "C|" + data(-1) + "|FATURISTA|" + data(0) + "|DOC-1|30,00|1.000,00|3,00"}));
        // Base and commission of the credits; the debits as the commission taken back.
        EXPECT_EQ(v->lbTotalValorBase->text(), "1.000,00");
        EXPECT_EQ(v->lbComissao->text(), "30,00");
        EXPECT_EQ(v->lbExtornoComissao->text(), "6,00");
    }

    // Owned by the fixture: made in SetUp, deleted in TearDown. The global only points to it, so a
    // test may set that to null without losing the form.
    TF_Historico_Cliente_Detalhe *historico = nullptr;
    // Lives as long as the fixture, but the global points to it only in tests that call
    // aprovacaoEm; in the others the approval list counts as not open.
    TF_AprovacaoTituloPagar aprovacao;
};

TEST_F(DetalhesDevolucao, HistoryModeShowsTheReturnOfTheClientsTitleAndTheEditedOrder)
{
    // The title comes from the current row of the client history, the order from the entry, so
    // both are prepared before the click.
    tituloAtual(700);
    TF_DevolucaoDigitacaoPedido *e = entradaHistorico();
    // Queued before the click, because the click does not return until the view has closed. The
    // callbacks use EXPECT and not ASSERT, since a fatal assertion returns without a value and
    // they must return a modal result.
    modal->expect([](TForm *f) {
        auto *v = qobject_cast<Detalhes *>(f);
        EXPECT_TRUE(v->titulo_historico);
        confereDevolucao(v);
        // The order does not open in this mode, neither by the button nor by the menu.
        EXPECT_FALSE(v->b_imprime->isEnabled());
        EXPECT_EQ(v->b_imprime->Caption(), "&Pedido");
        EXPECT_EQ(v->Pedido1->Caption(), "Pedido");
        // A disabled button ignores a click, so the handler is also called directly to show that
        // it refuses by itself. The list of shown forms, checked after the view closes, proves
        // that neither call opened the order.
        v->Pedido1->Click();
        v->b_imprimeClick();
        return mrCancel;
    });
    e->b_devolucao->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(modal->shown, QStringList{"TF_AprovacaoTituloPagarDetalhe"});
    // Closing the view must also leave its global null, or later code would take it for open.
    EXPECT_EQ(F_AprovacaoTituloPagarDetalhe, nullptr);
}

TEST_F(DetalhesDevolucao, ApprovalModeShowsTheListsTitleWithItsOwnOrder)
{
    // No order entry is opened here; order 500 is reached through the links of title 700.
    aprovacaoEm(700);
    modal->expect([](TForm *f) {
        auto *v = qobject_cast<Detalhes *>(f);
        EXPECT_FALSE(v->titulo_historico);
        confereDevolucao(v);
        EXPECT_TRUE(v->b_imprime->isEnabled());
        return mrCancel;
    });
    Detalhes::Abre(false);
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(DetalhesDevolucao, ATitleWithoutOrderShowsItsInstructionsOnly)
{
    // Title 701 has no link row, so there is no order to read items or account entries from. It
    // shares representative 20 with the entries of order 500, so the empty account grid also shows
    // that entries are chosen by order and not by representative alone.
    aprovacaoEm(701);
    modal->expect([](TForm *f) {
        auto *v = qobject_cast<Detalhes *>(f);
        EXPECT_EQ(v->lbPedido->text(), "");
        EXPECT_EQ(v->lbNotaFiscal->text(), "");
        EXPECT_EQ(v->lbTitulo->text(), "AV-701");
        EXPECT_EQ(linhas(v->grdInstrucoes), QStringList{data(0) + "|FATURISTA|Abatimento|1,00|"});
        EXPECT_EQ(v->grdItens->RowCount(), 0);
        EXPECT_EQ(v->grdContaCorrente->RowCount(), 0);
        // Nothing to open: it says so and shows nothing.
        v->b_imprimeClick();
        return mrCancel;
    });
    // Counted beforehand so that the check below means exactly one new message, whatever was shown
    // earlier.
    const size_t caixas = dialogs->shown.size();
    Detalhes::Abre(false);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(dialogs->shown.size(), caixas + 1);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O título não tem pedido relacionado."));
    EXPECT_EQ(modal->shown, QStringList{"TF_AprovacaoTituloPagarDetalhe"});
}

TEST_F(DetalhesDevolucao, AnAccountOfDebitsOnlyTotalsThemAsCommissionTakenBack)
{
    // Removes the credit and debit of SetUp before the view opens, leaving two debits of 6 and
    // 4.5.
    host("DELETE FROM NOVRA_FIN.CONTA_CORRENTE_AGENTE");
    conta(3, 2, "D", 200, 6);
    conta(4, 2, "D", 150, 4.5);
    tituloAtual(700);
    TF_DevolucaoDigitacaoPedido *e = entradaHistorico();
    modal->expect([](TForm *f) {
        auto *v = qobject_cast<Detalhes *>(f);
        // With no credit to add up, the totals must read as zero and not as blank, while the
        // debits give 6 + 4.5 = 10.5.
        EXPECT_EQ(v->lbTotalValorBase->text(), "0,00");
        EXPECT_EQ(v->lbComissao->text(), "0,00");
        EXPECT_EQ(v->lbExtornoComissao->text(), "10,50");
        EXPECT_DOUBLE_EQ(v->Q_ContaCorrente->FieldByName("EXTORNO_COMISSAO")->AsFloat(), 6 + 4.5);
        // Each discounted item meets both debits.
        EXPECT_EQ(v->grdItens->RowCount(), 2 * 2);
        return mrCancel;
    });
    e->b_devolucao->Click();
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(DetalhesDevolucao, WithoutTheHostScreenOfItsModeTheViewSaysWhyAndDoesNotOpen)
{
    // The first case lacks both the history and the order entry and names the history, which fixes
    // the order of the checks. The second has the history and lacks the entry. The third shows
    // that an open history does not serve approval mode.
    const struct {
        bool historico;
        bool comHistorico;
        QString texto;
    } casos[] = {
        {true, false, QStringLiteral("A tela de Histórico do Cliente não está aberta.")},
        {true, true, QStringLiteral("A tela de Digitação Pedido não está aberta.")},
        {false, true, QStringLiteral("A tela de Aprovação Financeiro não está aberta.")},
    };
    for (const auto &c : casos) {
        F_Historico_Cliente_Detalhe = c.comHistorico ? historico : nullptr;
        Detalhes::Abre(c.historico);
        EXPECT_EQ(dialogs->lastText(), c.texto);
    }
    // No callback was queued and no form may have been shown: the message replaces the view.
    EXPECT_EQ(modal->shown, QStringList{});
}

TEST_F(DetalhesDevolucao, TheTitleOpensLockedInBothModesAndWritesNothing)
{
    // Taken before either mode runs and compared after each one.
    const QStringList antes = linhaTitulo(700);
    // Shared by all three openings in this test. The title must be the right one, saving must be
    // impossible by button or menu, and leaving must still work.
    auto editorTravado = [](TForm *f) {
        auto *t = qobject_cast<TF_Titulo_Receber_Novo_Detalhe *>(f);
        EXPECT_NE(t, nullptr);
        EXPECT_EQ(t->MainTable->FieldByName("CHAVE")->AsInteger(), 700);
        EXPECT_FALSE(t->B_Grava->isEnabled());
        EXPECT_TRUE(t->B_Sair->isEnabled());
        EXPECT_FALSE(t->Grava1->isVisible());
        EXPECT_FALSE(t->b_parcela->isVisible());
        // A change that slipped into the row is neither written nor asked about.
        t->MainTable->FieldByName("VALOR")->SetAsFloat(999);
        t->Close();
        return mrCancel;
    };
    // History mode, by the button and by the grid's menu.
    tituloAtual(700);
    TF_DevolucaoDigitacaoPedido *e = entradaHistorico();
    // The editor opens on top of the view, so its callback is queued from inside the view's. Each
    // queued callback serves one showing, hence a new one before each click. Capturing by
    // reference works because the callbacks run before the test ends.
    modal->expect([&](TForm *f) {
        auto *v = qobject_cast<Detalhes *>(f);
        modal->expect(editorTravado);
        v->b_detalhe->Click();
        modal->expect(editorTravado);
        v->TituloReceber1->Click();
        return mrCancel;
    });
    const size_t caixas = dialogs->shown.size();
    e->b_devolucao->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(linhaTitulo(700), antes);

    // Approval mode: the approval list's own opening, its timer running again afterwards.
    aprovacaoEm(700);
    modal->expect([&](TForm *f) {
        auto *v = qobject_cast<Detalhes *>(f);
        modal->expect(editorTravado);
        v->b_detalhe->Click();
        // aprovacaoEm stopped the timer, so finding it on means that the opening restarted it.
        // This is checked with the view still on show, not after it closes.
        EXPECT_TRUE(aprovacao.Timer1->Enabled());
        return mrCancel;
    });
    Detalhes::Abre(false);
    EXPECT_EQ(modal->pending(), 0);
    // Covers both modes: none of the three editors asked anything when closing with a changed row.
    EXPECT_EQ(dialogs->shown.size(), caixas);
    EXPECT_EQ(linhaTitulo(700), antes);
    // The receivables screen must not stay behind once the editor has closed.
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
    // The view, then the editor by button and by menu; then the view again and the editor by
    // button.
    EXPECT_EQ(modal->shown, (QStringList{"TF_AprovacaoTituloPagarDetalhe", "TF_Titulo_Receber_Novo_Detalhe", "TF_Titulo_Receber_Novo_Detalhe",
                                         "TF_AprovacaoTituloPagarDetalhe", "TF_Titulo_Receber_Novo_Detalhe"}));
}

TEST_F(DetalhesDevolucao, TheApprovalTimerRunsAgainAfterAFailedOpening)
{
    aprovacaoEm(700);
    modal->expect([&](TForm *f) {
        auto *v = qobject_cast<Detalhes *>(f);
        // The editor's show fails.
        modal->expect([](TForm *) -> TModalResult { throw Exception(QStringLiteral("falha ao mostrar")); });
        // The handler is called directly so that the exception reaches EXPECT_THROW without
        // passing through the button's click. The timer must run again even so, or the list would
        // stay stopped after one failure.
        EXPECT_THROW(v->b_detalheClick(), Exception);
        EXPECT_TRUE(aprovacao.Timer1->Enabled());
        EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
        return mrCancel;
    });
    Detalhes::Abre(false);
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(DetalhesDevolucao, TheOrderOpensLockedOnAnUnshownWizardAndBothGo)
{
    // Order 500 has an item without price: an entry that closed as usual would offer to delete it.
    const QString antes = hostScalar("SELECT COUNT(*) || '/' || SUM(QUANTIDADE) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 500").toString();
    F_DevolucaoMercadoria = nullptr;  // the approval list opens it, no return screen open
    aprovacaoEm(700);
    // A QPointer turns null when its object is destroyed, so these can prove that both forms were
    // deleted; a plain pointer could not tell.
    QPointer<TF_DevolucaoDigitacaoPedido> vista;
    QPointer<TF_DevolucaoMercadoriaAssistente> assistente;
    modal->expect([&](TForm *f) {
        auto *v = qobject_cast<Detalhes *>(f);
        modal->expect([&](TForm *g) {
            auto *d = qobject_cast<TF_DevolucaoDigitacaoPedido *>(g);
            EXPECT_NE(d, nullptr);
            vista = d;
            // Kept now, while the global still points to the wizard, because the global is null
            // again by the time deletion is checked.
            assistente = F_DevolucaoMercadoriaAssistente;
            EXPECT_FALSE(assistente->isVisible());
            // The wizard is never shown; it is there to supply the query that the entry reads
            // order 500 from.
            EXPECT_EQ(d->MainTable, assistente->Q_Pedido);
            EXPECT_EQ(d->MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 500);
            // The list type is written out so that controls of different classes can be held as
            // QWidget pointers.
            for (QWidget *w : std::initializer_list<QWidget *>{d->DBEdit4, d->DBEdit1, d->DBEdit6})
                EXPECT_FALSE(editavel(w)) << w->objectName().toStdString();
            for (QWidget *w : std::initializer_list<QWidget *>{d->B_Grava, d->B_Novo, d->b_devolucao, d->b_adiciona})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(d->B_Sair->isEnabled());
            // Leaves an unsaved change in the row, so that closing has something it must discard
            // without asking.
            d->MainTable->FieldByName("OBSERVACAO_NOTA")->SetAsString("mudou");
            d->Close();
            return mrCancel;
        });
        v->b_imprime->Click();
        // Checked inside the view's callback, so entry and wizard must be gone as soon as the
        // click returns and not merely when the view itself is destroyed.
        EXPECT_TRUE(vista.isNull());
        EXPECT_TRUE(assistente.isNull());
        EXPECT_EQ(F_DevolucaoDigitacaoPedido, nullptr);
        EXPECT_EQ(F_DevolucaoMercadoriaAssistente, nullptr);
        return mrCancel;
    });
    const size_t caixas = dialogs->shown.size();
    Detalhes::Abre(false);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(dialogs->shown.size(), caixas);
    // The count reveals a deleted item and the sum a changed quantity. The note must still be
    // empty, which NVL turns into a dash so that it can be compared.
    EXPECT_EQ(hostScalar("SELECT COUNT(*) || '/' || SUM(QUANTIDADE) FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 500").toString(), antes);
    EXPECT_EQ(hostScalar("SELECT NVL(OBSERVACAO_NOTA, '-') FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 500").toString(), "-");
}

TEST_F(DetalhesDevolucao, TheOrderEntryAndWizardGoAlsoWhenTheEntryFails)
{
    F_DevolucaoMercadoria = nullptr;
    aprovacaoEm(700);
    modal->expect([&](TForm *f) {
        auto *v = qobject_cast<Detalhes *>(f);
        // The return type is written out because a lambda that only throws would otherwise be
        // deduced as returning void.
        modal->expect([](TForm *) -> TModalResult { throw Exception(QStringLiteral("falha ao mostrar")); });
        EXPECT_THROW(v->b_imprimeClick(), Exception);
        EXPECT_EQ(F_DevolucaoDigitacaoPedido, nullptr);
        EXPECT_EQ(F_DevolucaoMercadoriaAssistente, nullptr);
        // Null globals alone would not show that the forms were deleted, so the view is also
        // searched for any left among its children.
        EXPECT_EQ(v->findChildren<TF_DevolucaoDigitacaoPedido *>().size(), 0);
        EXPECT_EQ(v->findChildren<TF_DevolucaoMercadoriaAssistente *>().size(), 0);
        return mrCancel;
    });
    Detalhes::Abre(false);
    EXPECT_EQ(modal->pending(), 0);
}

TEST_F(DetalhesDevolucao, AReturnRecordsItsReasonAndKindOnTheItem)
{
    host("INSERT INTO NOVRA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (77, 500)");
    // Goes through the database package and not the view, to show where the reason and kind of the
    // items grid come from. Of the two quantities passed, it is 4 and not 2.5 that ends up as the
    // returned quantity.
    host("BEGIN novra_ven.pkg_devolucao_pedido.atualiza_pedido(77, 500, 101, 51, 'B', 2.5, 4, NULL); END;");
    // Order 500 has two items of product 51. The one read is 5002, seeded with no reason, kind or
    // returned quantity, so the values found can only come from the call.
    const auto r = host("SELECT CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, QUANTIDADE_DEVOLVIDA FROM NOVRA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5002")
                       .result.rows;
    // Fatal on purpose: the lines below index the first row.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].toInt(), 101);
    EXPECT_EQ(r[0][1].toString(), "B");
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 4);
}

}  // namespace
