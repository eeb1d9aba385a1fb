// The outgoing note editor opened from the invoiced notes: totals by business line, titles by
// the server, weights recomputed by the server, the item value and the weighings of an item with
// what they add to the note's net weight.
#include "BillingFixture.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_nota_faturada.h"
#include "db/DatabaseError.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "framework/U_PesquisaGlobal2.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

class NotaSaidaEditor : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
                 "VALUES (1, 1, 'Faturista', 'FATURISTA', 1, 1)",
                 "UPDATE NOVRA.CONFIG_NOVRA SET FATURAMENTO_MANUAL = 1",
                 "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
                 "VALUES (4, '30/60', '30 e 60 dias')",
                 "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (41, 4, 1, 30)",
                 "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (42, 4, 2, 60)",
                 "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME) VALUES (9, 'Vendedor Nove')",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 102, 'Costela')",
             })
            host(QString::fromUtf8(sql));
    }

    // Load list 801 of company `empresa` with note 8010 (number 900, generated) of two items:
    // 3 units at 10.00 less 10% and 12.5 kg (2 pieces) at 4.00; discounts PR 5.00 and ES 2.00;
    // freight 10.00.
    void notaComItens(int empresa)
    {
        empresaDaSessao(empresa);
        romaneio(801, empresa, QStringLiteral("ABC1D23"), QStringLiteral("TO"), QString(), QStringLiteral("SITUACAO"), QStringLiteral("'F'"));
        pedido(8011, 801, QStringLiteral("F"), 10, empresa);
        nota(8010, 8011, 801, QStringLiteral("G"), QStringLiteral("D"), 1, QStringLiteral("TRUNC(SYSDATE)"), empresa);
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 900, FRETE = 10, PESO_LIQUIDO = 100, SEQUENCIAL_CATEGORIA_PEDIDO = 1, "
             "VALOR_TOTAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 8010");
        host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
             "VALOR_UNITARIO, DESCONTO, TIPO_UNIDADE_MEDIDA) VALUES (80101, 8010, 1, 3, NULL, 10, 10, 'U')");
        host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
             "VALOR_UNITARIO, DESCONTO, TIPO_UNIDADE_MEDIDA) VALUES (80102, 8010, 2, 2, 12.5, 4, 0, 'P')");
        host("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_NATUREZA_OPERACAO = 5101, ALIQUOTA_ICMS = 12, ALIQUOTA_REDUCAO = 0");
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) VALUES (901, 8010, 'PR', 5)");
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) VALUES (902, 8010, 'ES', 2)");
    }

    TF_Nota_Faturada *abreNotas()
    {
        TF_Faturamento *f = abreWorkspace();
        f->cbFaturados->SetChecked(true);
        f->cbAptosFaturar->SetChecked(true);
        f->cbPendentes->SetChecked(true);
        EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 801));
        F_Nota_Faturada->FormShow();
        return F_Nota_Faturada;
    }

    // Opens the editor on note 900 from "&Modifica" and runs `dentro` while it is shown.
    void editaNota(const std::function<void(TF_Faturamento_Nota_Saida *)> &dentro)
    {
        if (!m_notas)
            m_notas = abreNotas();
        TF_Nota_Faturada *n = m_notas;
        n->Ativa_Query(801);
        ASSERT_FALSE(n->B_Altera->isHidden());
        ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("NOTA_SAIDA", 900));
        ASSERT_TRUE(n->B_Altera->isEnabled());
        modal->expect([&](TForm *f) {
            auto *e = qobject_cast<TF_Faturamento_Nota_Saida *>(f);
            EXPECT_TRUE(e);
            if (e) {
                dentro(e);
                e->B_GravaClick(nullptr);
            }
            return mrOk;
        });
        n->B_Altera->Click();
        EXPECT_EQ(modal->pending(), 0);
    }

    QString texto(const QString &sql) { return hostScalar(sql).toString(); }

    // The totals computed again on leaving "Valor Frete", shown and stored.
    void confereTotais(const char *produtos, const char *descontos, const char *total)
    {
        editaNota([&](TF_Faturamento_Nota_Saida *e) {
            e->DBE_ValorFrete->OnExit(e->DBE_ValorFrete);
            EXPECT_EQ(e->L_Produtos->Caption(), QString::fromLatin1(produtos));
            EXPECT_EQ(e->L_Descontos->Caption(), QString::fromLatin1(descontos));
            EXPECT_EQ(e->L_Total->Caption(), QString::fromLatin1(total));
            // The discounts' values with two places, the first of 5.00.
            EXPECT_EQ(e->DBGrid_Descontos->CellText(0, 1), QStringLiteral("5,00"));
            EXPECT_EQ(e->Q_Item_Saida->RecordCount(), 2);
            EXPECT_FALSE(e->B_AdicionaItem->isEnabled()) << "items stay locked outside distribution";
        });
        auto semCentavos = [](const char *v) { return QString::fromLatin1(v).remove(QStringLiteral(",00")); };
        EXPECT_EQ(texto("SELECT TO_CHAR(VALOR_TOTAL) || '/' || TO_CHAR(TOTAL_PRODUTOS) || '/' || TO_CHAR(QUANTIDADE_VOLUMES) "
                        "FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8010"),
                  semCentavos(total) + QLatin1Char('/') + semCentavos(produtos) + QStringLiteral("/5"));
    }

    // Load list 801 of company `empresa` (everything billed before cleared) with order 8011 of
    // 20.5 kg of product 1 at 10.00 and 3 units of product 2 at 30.00, billed by the run; its note
    // takes number 900.
    void faturaPedido(int empresa)
    {
        empresaDaSessao(empresa);
        for (const char *t : {"NOVRA_FIS.TRIBUTACAO_SAIDA", "NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER", "NOVRA_FIN.TITULO_RECEBER", "NOVRA_NFE.ITEM_NOTA",
                              "NOVRA_VEN.ITEM_SAIDA_PRODUTO", "NOVRA_NFE.NOTA_FISCAL", "NOVRA_MAT.NOTA_SAIDA", "NOVRA_VEN.ITEM_PEDIDO", "NOVRA_VEN.PEDIDO",
                              "NOVRA_VEN.ROMANEIO"})
            host(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        romaneio(801, empresa, QStringLiteral("ABC1D23"), QStringLiteral("TO"), QString());
        host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
                            "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, EXPEDIDO) VALUES (8011, 8011, 801, %1, 10, 'L', 1, 2, 1)")
                 .arg(empresa));
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
             "QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) VALUES (80111, 8011, 1, 2, 2, 20.5, 'P', 10, 1)");
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
             "TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) VALUES (80112, 8011, 2, 3, 3, 'U', 30, 1)");
        host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(801); END;");
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 900");
    }

    // Load list 801 of company `empresa` billed by the run (20.5 kg at 10.00 and 3 boxes at 30.00,
    // a trade bill), its note opened in the editor and saved unchanged.
    void notaDoFaturamentoGravadaSemMudanca(int empresa)
    {
        SCOPED_TRACE(empresa);
        host("UPDATE NOVRA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 1");
        host("UPDATE NOVRA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 1");
        faturaPedido(empresa);
        const double total = 20.5 * 10 + 3 * 30;
        ASSERT_DOUBLE_EQ(hostScalar("SELECT VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA").toDouble(), total);
        QString mostrado;
        editaNota([&](TF_Faturamento_Nota_Saida *e) { mostrado = e->L_Total->Caption(); });
        EXPECT_EQ(mostrado, FormatFloat(",0.00", total));
        for (const char *sql : {"SELECT VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA", "SELECT TOTAL_PRODUTOS FROM NOVRA_MAT.NOTA_SAIDA",
                                "SELECT VALOR_TOTAL FROM NOVRA_NFE.NOTA_FISCAL", "SELECT SUM(VALOR) FROM NOVRA_FIN.TITULO_RECEBER"})
            EXPECT_DOUBLE_EQ(hostScalar(sql).toDouble(), total) << sql;
    }

    // F3 in `edit` opens a search of `tipo`; `escolhe` looks at it and picks a row (false: the
    // search is cancelled). The query's text comes back.
    template <class Pesquisa>
    QString f3(TEdit *edit, const std::function<bool(TQuery *)> &escolhe)
    {
        QString sql;
        modal->expect([&](TForm *f) {
            auto *p = qobject_cast<Pesquisa *>(f);
            EXPECT_TRUE(p) << (f ? f->objectName().toStdString() : std::string());
            if (!p)
                return mrCancel;
            sql = p->Query->SQL.Text();
            return escolhe(p->Query) ? mrOk : mrCancel;
        });
        int key = VK_F3;
        edit->OnKeyDown(edit, key, Qt::NoModifier);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(modal->pending(), 0);
        return sql;
    }

    // The rows of a search's column, in order.
    static QStringList coluna(TQuery *q, const QString &nome)
    {
        QStringList v;
        for (q->First(); !q->Eof(); q->Next())
            v << q->FieldByName(nome)->AsString();
        q->First();
        return v;
    }

    TF_Nota_Faturada *m_notas = nullptr;
};

// The totals of other business lines: every discount lowers the total, the freight enters it, and
// the note stores them.
TEST_F(NotaSaidaEditor, TotalsOfOtherBusinessLines)
{
    notaComItens(2);
    confereTotais("77,00", "7,00", "80,00");  // 27.00 + 50.00 (the weight) - 7.00 + 10.00
}

// A note the billing run made, opened and saved unchanged, keeps the totals the run gave it (the
// NF-e row and the titles hold them too), on a meat packer's note and on another company's.
TEST_F(NotaSaidaEditor, ANoteOfTheBillingRunOpenedAndSavedKeepsItsTotals)
{
    for (int empresa : {1, 2})
        notaDoFaturamentoGravadaSemMudanca(empresa);
}

// A note the billing run made with ICMS, substituted ICMS and IPI, opened in the editor and its
// totals computed again on leaving "Valor Frete": the run wrote the note's tax lines, which the
// editor lists and takes the IPI and the substitution from, and the kilo item is valued by its
// weight. By hand, with the rules below: 20.5 kg at 10.00 = 205.00, CST 20 at 12 % reduced by 10 %:
// base 184.50, ICMS 22.14; 3 boxes at 30.00 = 90.00, ICMS 12 % = 10.80, IPI 5 % of 90.00 = 4.50, ST
// base (90.00 + 4.50) x 1.40 = 132.30 at 18 % = 23.81 less 10.80 = 13.01. Tax lines: ICMS at 12 % on
// 274.50 = 32.94, ST at 18 % on 132.30 = 13.01, IPI at 5 % on 90.00 = 4.50. Products 295.00.
TEST_F(NotaSaidaEditor, ANoteOfTheBillingRunIsTotalledAgainWithTheTaxLinesTheRunWrote)
{
    for (const char *sql : {
             "UPDATE NOVRA_FIS.EMPRESA SET UF = 'TO'",
             "UPDATE NOVRA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 1",
             "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 17)",
             "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, CEST, CST_IPI, ALIQUOTA_IPI) "
             "VALUES (2, '1601.00.00', 'Embutidos', '1709700', '50', 5)",
             "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG', SEQUENCIAL_GRUPO_ICMS = 7 WHERE SEQUENCIAL_PRODUTO = 1",
             "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX', SEQUENCIAL_GRUPO_ICMS = 8, ID_CLASSIFICACAO_FISCAL = 2 WHERE SEQUENCIAL_PRODUTO = 2",
             "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO) VALUES (1, 7, 1, 17, '020', 12, 10)",
             "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, MVA_ST, ALIQUOTA_ST) VALUES (2, 8, 1, 17, '010', 12, 40, 18)",
         })
        host(QString::fromUtf8(sql));
    const double produtos = 20.5 * 10 + 3 * 30, st = 13.01, ipi = 4.50;
    struct Caso {
        int empresa;
        const char *calculo;
        double total;  // as the editor totals it for the business line
    } casos[] = {
        {1, "METODO_C", produtos + ipi + st},  // a meat packer: products + IPI + substitution
        {2, "METODO_D", produtos + ipi},       // another line with "METODO_D": products + IPI, no freight
        {2, "METODO_A", produtos},             // another line otherwise: products + freight (none here)
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.calculo);
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = '%1'").arg(QString::fromLatin1(c.calculo)));
        faturaPedido(c.empresa);
        ASSERT_NEAR(hostScalar("SELECT VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA").toDouble(), produtos + ipi + st, 1e-9);
        QStringList linhas;
        QString mostradoProdutos, mostradoTotal;
        editaNota([&](TF_Faturamento_Nota_Saida *e) {
            for (e->Q_Tributacao_Saida->First(); !e->Q_Tributacao_Saida->Eof(); e->Q_Tributacao_Saida->Next()) {
                TQuery *t = e->Q_Tributacao_Saida;
                linhas << QStringLiteral("%1 %2 %3 %4 %5 %6")
                              .arg(t->FieldByName("TIPO_IMPOSTO")->AsInteger())
                              .arg(t->FieldByName("TIPO_TRIBUTACAO_DESCRICAO")->AsString())
                              .arg(t->FieldByName("CODIGO_NATUREZA_OPERACAO")->AsFloat())
                              .arg(t->FieldByName("BASE_CALCULO")->AsFloat(), 0, 'f', 2)
                              .arg(t->FieldByName("ALIQUOTA")->AsFloat(), 0, 'f', 2)
                              .arg(t->FieldByName("IMPOSTO_DEBITADO")->AsFloat(), 0, 'f', 2);
            }
            // The grid shows the base and value with two places and the rate with four.
            EXPECT_EQ(QStringList({e->DBGrid_Tributacao->CellText(0, 3), e->DBGrid_Tributacao->CellText(0, 4), e->DBGrid_Tributacao->CellText(0, 5)}),
                      (QStringList{"274,50", "12,0000", "32,94"}));
            e->DBE_ValorFrete->OnExit(e->DBE_ValorFrete);
            mostradoProdutos = e->L_Produtos->Caption();
            mostradoTotal = e->L_Total->Caption();
        });
        // The note's nature: within the state, 5101.
        EXPECT_EQ(linhas, (QStringList{"1 Tributado 5101 274.50 12.00 32.94", "1 Substituição 5101 132.30 18.00 13.01", "2 Tributado 5101 90.00 5.00 4.50"}));
        EXPECT_EQ(mostradoProdutos, FormatFloat(",0.00", produtos));
        EXPECT_EQ(mostradoTotal, FormatFloat(",0.00", c.total));
        EXPECT_NEAR(hostScalar("SELECT TOTAL_PRODUTOS FROM NOVRA_MAT.NOTA_SAIDA").toDouble(), produtos, 1e-9);
        EXPECT_NEAR(hostScalar("SELECT VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA").toDouble(), c.total, 1e-9);
        // The ICMS the prints and texts read from the tax lines is the items' own.
        EXPECT_NEAR(hostScalar("SELECT NOVRA_FIS.VALOR_ICMS(SEQUENCIAL_NOTA_SAIDA) FROM NOVRA_MAT.NOTA_SAIDA").toDouble(), 22.14 + 10.80, 1e-9);
    }
}

// "Gerar" on the taxes: the server writes the note's ICMS lines by operation, the grid shows them
// and the note takes the nature of operation they give, with its description.
TEST_F(NotaSaidaEditor, TaxesAreGeneratedByTheServerAndTheNoteTakesTheirNature)
{
    notaComItens(2);
    host("INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5101, 'Venda de producao')");
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        EXPECT_EQ(e->Q_Tributacao_Saida->RecordCount(), 0);
        e->B_GerarTributacao->Click();
        ASSERT_EQ(e->Q_Tributacao_Saida->RecordCount(), 1);
        EXPECT_EQ(e->Q_Tributacao_Saida->FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), "5101");
        EXPECT_EQ(e->Q_Tributacao_Saida->FieldByName("TIPO_TRIBUTACAO_DESCRICAO")->AsString(), "Tributado");
        EXPECT_EQ(e->DBE_Natureza->Text(), "5101");
        EXPECT_EQ(e->L_Natureza->Caption(), "Venda de producao");
    });
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8010").toInt(), 1);
}

// The fiscal seal in the header: "Selo Fiscal" (number and digit) and "Série", upper case, shown
// only for a company whose parameters use seals; without them the edits and their two labels are
// hidden and the header is 22 pixels lower. What is typed there is stored with the note.
TEST_F(NotaSaidaEditor, TheFiscalSealIsShownForACompanyThatUsesSealsAndStored)
{
    notaComItens(2);
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");  // another company's parameter
    auto tecla = [](QWidget *w, const char *texto) {
        for (const char *c = texto; *c; ++c) {
            const QChar ch = QChar::fromLatin1(*c);
            QKeyEvent ev(QEvent::KeyPress, int(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &ev);
        }
        qobject_cast<TDBEdit *>(w)->DoExit(w);
    };
    int semSelo = 0;
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        for (QWidget *w : std::initializer_list<QWidget *>{e->DBE_SeloNumero, e->DBE_SeloDigito, e->DBE_SeloSerie, e->L_Selo, e->L_SeloSerie})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        semSelo = e->Panel_Cabecalho->height();
    });
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 2");
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        for (QWidget *w : std::initializer_list<QWidget *>{e->DBE_SeloNumero, e->DBE_SeloDigito, e->DBE_SeloSerie, e->L_Selo, e->L_SeloSerie})
            EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_EQ(e->Panel_Cabecalho->height(), semSelo + 22);
        EXPECT_EQ(e->L_Selo->Caption(), QStringLiteral("Selo Fiscal"));
        EXPECT_EQ(e->L_SeloSerie->Caption(), QStringLiteral("Série"));
        const std::pair<TDBEdit *, const char *> campos[] = {
            {e->DBE_SeloNumero, "SELO_FISCAL_NUMERO"}, {e->DBE_SeloDigito, "SELO_FISCAL_DIGITO"}, {e->DBE_SeloSerie, "SELO_FISCAL_SERIE"}};
        for (const auto &[edit, campo] : campos) {
            EXPECT_EQ(edit->Field(), e->MainTable->FieldByName(QString::fromLatin1(campo))) << campo;
            EXPECT_TRUE(edit->isEnabled()) << campo;
        }
        tecla(e->DBE_SeloNumero, "1234567");
        tecla(e->DBE_SeloDigito, "8");
        tecla(e->DBE_SeloSerie, "ab");
    });
    EXPECT_EQ(texto("SELECT SELO_FISCAL_NUMERO || '/' || SELO_FISCAL_DIGITO || '/' || SELO_FISCAL_SERIE FROM NOVRA_MAT.NOTA_SAIDA "
                    "WHERE SEQUENCIAL_NOTA_SAIDA = 8010"),
              QStringLiteral("1234567/8/AB"));
}

// "FRIG": "Especial" stays out of the total (but in "Descontos"), the freight counts only for a
// fixed-value category, and the series fields are locked.
TEST_F(NotaSaidaEditor, TotalsOfMeatPackers)
{
    notaComItens(1);
    confereTotais("35,00", "7,00", "30,00");  // 27.00 + 8.00 (the pieces) - 5.00
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = 1");
    confereTotais("35,00", "7,00", "40,00");
    editaNota([](TF_Faturamento_Nota_Saida *e) {
        EXPECT_FALSE(e->DBE_Especie->isEnabled());
        EXPECT_FALSE(e->DBE_Serie->isEnabled());
    });
}

// A discount added here is stored at once and enters the totals; "Troca" and the other kinds map
// to their codes.
TEST_F(NotaSaidaEditor, DiscountsAreStoredAsTheyArePosted)
{
    notaComItens(2);
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        e->B_AdicionaDescontoClick(nullptr);
        e->Q_Desconto_Nota->FieldByName("DESCRICAO_TIPO")->SetValue(QStringLiteral("Troca"));
        e->Q_Desconto_Nota->FieldByName("VALOR")->SetValue(3);
        e->Q_Desconto_Nota->Post();
        EXPECT_EQ(e->L_Descontos->Caption(), QStringLiteral("10,00"));
        EXPECT_EQ(e->L_Total->Caption(), QStringLiteral("77,00"));
        ASSERT_TRUE(e->Q_Desconto_Nota->Locate("TIPO", QStringLiteral("ES")));
        dialogs->expect(IDYES);
        e->B_ExcluiDescontoClick(nullptr);
        EXPECT_EQ(e->L_Total->Caption(), QStringLiteral("79,00"));
    });
    QStringList d;
    for (const auto &r : host("SELECT TIPO, VALOR FROM NOVRA_MAT.NOTA_SAIDA_DESCONTO ORDER BY TIPO").result.rows)
        d << r[0].toString() + QLatin1Char(':') + r[1].toString();
    EXPECT_EQ(d, (QStringList{"PR:5", "TR:3"}));
}

// "Gerar Títulos" asks for what it needs, then the server splits the note's total by the
// condition's instalments; afterwards the title fields are locked and a second run is refused.
TEST_F(NotaSaidaEditor, TitlesAreGeneratedByTheServerAfterTheirChecks)
{
    notaComItens(2);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('01/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_NOTA_SAIDA = 8010");
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        e->DBE_ValorFrete->OnExit(e->DBE_ValorFrete);  // the totals computed again: 80.00
        struct Caso {
            const char *agente, *especie, *condicao, *mensagem;
        } casos[] = {
            {"0", "1", "30/60", "Agente de Vendas deve ser informado!"},
            {"9", "0", "30/60", "Espécie de cobrança deve ser informada!"},
            {"9", "1", "0", "Condição de Pagamento deve ser informada!"},
            {"9", "1", "99", "Condição de Pagamento não cadastrada!"},
        };
        for (const Caso &c : casos) {
            e->Edit_Agente->SetText(QString::fromLatin1(c.agente));
            e->Edit_Especie->SetText(QString::fromLatin1(c.especie));
            e->Edit3->SetText(QString::fromLatin1(c.condicao));
            EXPECT_THROW(e->B_GerarTitulosClick(nullptr), EAbort);
            EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER").toInt(), 0);
        e->Edit3->SetText(QStringLiteral("30/60"));
        e->B_GerarTitulosClick(nullptr);
        EXPECT_EQ(e->Q_Titulos->RecordCount(), 2);
        EXPECT_FALSE(e->B_GerarTitulos->isEnabled());
        EXPECT_FALSE(e->Edit_Agente->isEnabled());
    });
    QStringList t;
    for (const auto &r : host("SELECT T.NUMERO_TITULO, T.VALOR, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY'), T.CODIGO_REPRESENTANTE, R.SEQUENCIAL_PEDIDO "
                              "FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                              "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = 8010 ORDER BY 1")
                             .result.rows)
        t << QStringLiteral("%1 %2 %3 %4 %5").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString());
    // The note's total as shown (80.00), stored before the titles are made.
    EXPECT_EQ(t, (QStringList{"900-1 40 31/12/2026 9 8011", "900-2 40 30/01/2027 9 8011"}));
    EXPECT_EQ(texto("SELECT MIN(ORIGEM) || MAX(ORIGEM) || MAX(MANUAL) FROM NOVRA_FIN.TITULO_RECEBER"), QStringLiteral("FF0"));
    EXPECT_EQ(texto("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8010"), QStringLiteral("4"));
    EXPECT_THROW(host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(8010, 9, 1, 4); END;"), EDatabaseError);
}

// The titles grid shows what each title's receipts received, as the database settles it: a part
// received, a title settled by a deposit, and nothing once the receipts are taken back.
TEST_F(NotaSaidaEditor, TheTitlesGridShowsWhatTheReceiptsReceived)
{
    notaComItens(2);
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(8010, 9, 1, 4); END;");
    host("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
         "SELECT SEQUENCIAL_TITULO_RECEBER, VALOR - 0.25, VALOR - 0.2, TO_DATE('02/12/2026', 'DD/MM/YYYY') FROM NOVRA_FIN.TITULO_RECEBER "
         "WHERE NUMERO_TITULO = '900-1'");
    host("INSERT INTO NOVRA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
         "SELECT 1, SEQUENCIAL_TITULO_RECEBER, VALOR, VALOR + 0.1, TO_DATE('03/12/2026', 'DD/MM/YYYY') FROM NOVRA_FIN.TITULO_RECEBER "
         "WHERE NUMERO_TITULO = '900-2'");
    auto grade = [&] {
        QStringList linhas;
        editaNota([&](TF_Faturamento_Nota_Saida *e) {
            for (e->Q_Titulos->First(); !e->Q_Titulos->Eof(); e->Q_Titulos->Next())
                linhas << QStringLiteral("%1 %2 %3")
                              .arg(e->Q_Titulos->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString())
                              .arg(e->Q_Titulos->FieldByName(QStringLiteral("VALOR_RECEBIDO"))->AsFloat())
                              .arg(e->Q_Titulos->FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull()
                                       ? QStringLiteral("-")
                                       : e->Q_Titulos->FieldByName(QStringLiteral("DATA_BAIXA"))->AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        });
        return linhas;
    };
    // The note's titles are of 0.50 each: 0.25 of the first received (0.30 net), the second whole
    // with 0.10 more.
    EXPECT_EQ(grade(), (QStringList{"900-1 0.3 -", "900-2 0.6 03/12/2026"}));
    host("DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA");
    host("DELETE FROM NOVRA_FIN.RECEBIMENTO_TITULO");
    EXPECT_EQ(grade(), (QStringList{"900-1 0 -", "900-2 0 -"}));
}

// "Adiciona&r Títulos" opens the receivables list over a new billing title of the note, filled
// from the note and the chosen species and agent, in the editor; "&Modificar Títu&los" reopens
// the current title. The title is related to the note once, the second save updates the relation.
TEST_F(NotaSaidaEditor, TitlesAreAddedAndChangedThroughTheReceivablesList)
{
    notaComItens(2);
    for (const char *sql : {
             "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'DUP', 'Duplicata')",
             "INSERT INTO NOVRA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')",
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (500, 'Receita de vendas', 1, 1)",
             "UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET SEQUENCIAL_ESPECIE_TITULO = 3, CODIGO_EMPENHO = 500 WHERE ID_ESPECIE_COBRANCA = 1",
             // The national currency, whose mask shows three places.
             "INSERT INTO NOVRA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (7, 'Real', 'R$', '#,##0.000')",
             "UPDATE NOVRA.CONFIG_NOVRA SET MOEDA_NACIONAL = 7",
             // The clients' entities, active (a title of a client without one is refused).
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (10, 'Açougue Teste', 1)",
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (11, 'Mercado Teste', 1)",
         })
        host(QString::fromUtf8(sql));
    const QVariant cliente = hostScalar("SELECT CODIGO_CLIENTE FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8010");
    QDate vence = QDate::currentDate().addDays(20);
    while (vence.dayOfWeek() > 5)
        vence = vence.addDays(1);
    const QVariant data = QDateTime(vence, QTime(0, 0));
    using Editor = TF_Titulo_Receber_Novo_Detalhe;
    auto lista = [this](bool novoOculto) {
        modal->expect([novoOculto](TForm *f) {
            auto *l = qobject_cast<TF_Titulo_Receber_Novo *>(f);
            EXPECT_TRUE(l && l->B_Novo->isHidden() == novoOculto && !l->B_Novo->isEnabled());
            return mrCancel;
        });
    };
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        e->Edit_Agente->SetText("9");
        e->Edit_Especie->SetText("1");
        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<Editor *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            TDataSet *q = d->MainTable;
            EXPECT_EQ(q->State(), TDataSetState::dsInsert);
            EXPECT_EQ(q->FieldByName("ORIGEM")->AsString(), "F");
            EXPECT_EQ(q->FieldByName("CODIGO_CLIENTE")->Value().toInt(), cliente.toInt());
            EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
            EXPECT_EQ(q->FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 9);
            EXPECT_EQ(q->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger(), 1);
            EXPECT_EQ(q->FieldByName("CODIGO_ESPECIE")->AsString(), "DUP");
            EXPECT_EQ(q->FieldByName("CODIGO_EMPENHO")->AsInteger(), 500);
            EXPECT_FALSE(d->AdrockDBRadioGroup1->isEnabled());
            q->FieldByName("NUMERO_TITULO")->SetAsString("900-A");
            q->FieldByName("CODIGO_INDICE")->SetAsInteger(7);
            q->FieldByName("VALOR")->SetAsFloat(1080);
            q->FieldByName("DATA_VENCIMENTO")->SetValue(data);
            q->FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetValue(data);
            d->B_GravaClick(nullptr);
            return mrOk;
        });
        lista(true);
        e->B_AdicionarTitulosClick(nullptr);
        EXPECT_EQ(modal->pending(), 0);
        ASSERT_EQ(e->Q_Titulos->RecordCount(), 1);
        // The grid's "Valor" in the title's index mask, "Empenho" the commitment's description.
        EXPECT_EQ(e->DBGrid_Titulos->CellText(0, 4), QStringLiteral("1.080,000"));
        EXPECT_EQ(e->DBGrid_Titulos->Columns[5].Title, QStringLiteral("Empenho"));
        EXPECT_EQ(e->DBGrid_Titulos->CellText(0, 5), QStringLiteral("Receita de vendas"));

        modal->expect([&](TForm *f) {
            auto *d = qobject_cast<Editor *>(f);
            EXPECT_TRUE(d);
            if (!d)
                return mrCancel;
            TDataSet *q = d->MainTable;
            EXPECT_EQ(q->State(), TDataSetState::dsEdit);
            EXPECT_EQ(q->FieldByName("NUMERO_TITULO")->AsString(), "900-A");
            // The note editor is open: the value of a billing title may change.
            EXPECT_FALSE(d->DBEdit4->isReadOnly());
            q->FieldByName("VALOR")->SetAsFloat(90);
            d->B_GravaClick(nullptr);
            return mrOk;
        });
        lista(true);
        e->B_ModificarTitulosClick(nullptr);
        EXPECT_EQ(modal->pending(), 0);
    });
    EXPECT_EQ(texto("SELECT ORIGEM || MANUAL || '/' || TO_CHAR(VALOR) || '/' || TO_CHAR(SEQUENCIAL_ESPECIE_TITULO) FROM NOVRA_FIN.TITULO_RECEBER"),
              QStringLiteral("F0/90/3"));
    EXPECT_EQ(texto("SELECT TO_CHAR(COUNT(*)) || '/' || TO_CHAR(MAX(SEQUENCIAL_PEDIDO)) FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                    "WHERE SEQUENCIAL_NOTA_SAIDA = 8010"),
              QStringLiteral("1/8011"));
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
}

// The server's weights: an item with weighings weighs their sum, and each box adds its packaging
// to the gross weight; the editor asks for them after an item is removed under "METODO_B".
TEST_F(NotaSaidaEditor, WeightsAreRecomputedByTheServer)
{
    notaComItens(2);
    host("INSERT INTO NOVRA_VEN.EMBALAGEM (SEQUENCIAL_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', 0.5)");
    host("UPDATE NOVRA_VEN.PRODUTO SET SEQUENCIAL_EMBALAGEM = 1");
    host("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE_EMBALAGEM = 2 WHERE ID_ITEM_SAIDA_PRODUTO = 80102");
    host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, PESO) VALUES (1, 80101, 10.2)");
    host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, PESO) VALUES (2, 80101, 10.3)");
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(8010); END;");
    // 20.5 + 12.5 net; 20.5 + 2 boxes and 12.5 + 2 packed units of 0.5.
    EXPECT_EQ(texto("SELECT TO_CHAR(PESO_LIQUIDO) || '/' || TO_CHAR(PESO_BRUTO) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8010"),
              QStringLiteral("33/35"));
    EXPECT_THROW(host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(999); END;"), EDatabaseError);

    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = 'METODO_B'");
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        ASSERT_TRUE(e->Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", 80101));
        dialogs->expect(IDYES);
        e->B_ExcluiItemClick(nullptr);
        EXPECT_EQ(e->Q_Item_Saida->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(F_Nota_Faturada->Q_Nota_Fiscal->FieldByName("PESO_LIQUIDO")->AsFloat(), 12.5) << "the list shows the server's weight";
    });
    EXPECT_EQ(texto("SELECT TO_CHAR(PESO_LIQUIDO) || '/' || TO_CHAR(PESO_BRUTO) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8010"),
              QStringLiteral("12,5/13,5"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE").toInt(), 0) << "the item's weighings go with it";
}

// An item's value: for "FRIG" the weight of a weight item (12.5 kg at 4.00 less 10%), elsewhere
// the quantity.
class NotaSaidaItemValor : public NotaSaidaEditor, public ::testing::WithParamInterface<int> {};

TEST_P(NotaSaidaItemValor, TakesTheWeightOnlyForMeatPackers)
{
    const int empresa = GetParam();
    notaComItens(empresa);
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        ASSERT_TRUE(e->Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", 80102));
        modal->expect([&](TForm *f) {
            auto *i = qobject_cast<TF_Faturamento_Nota_Saida_Item *>(f);
            EXPECT_TRUE(i);
            EXPECT_FALSE(i->DBE_Produto->isEnabled()) << "an item being changed keeps its product";
            EXPECT_EQ(i->GB_Pesagens->isHidden(), empresa == 1);
            TQuery *q = e->Q_Item_Saida;
            q->FieldByName("QUANTIDADE")->SetValue(3);
            q->FieldByName("DESCONTO")->SetValue(10);
            i->CalculaValor();
            EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL")->AsFloat(), empresa == 1 ? 45.0 : 10.8);
            q->Cancel();
            return mrCancel;
        });
        e->B_ModificaItemClick(nullptr);
    });
}

INSTANTIATE_TEST_SUITE_P(Empresas, NotaSaidaItemValor, ::testing::Values(1, 2));

// Weighings: each post adds what it changed to the note's net weight (an edit adds the
// difference, a delete takes its weight away); the check compares them with the item.
TEST_F(NotaSaidaEditor, WeighingsMoveTheNetWeightOnceAndAreCheckedAgainstTheItem)
{
    notaComItens(2);
    auto pesoNota = [this] { return hostScalar("SELECT PESO_LIQUIDO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8010").toDouble(); };
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        ASSERT_TRUE(e->Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", 80101));  // 3 units
        modal->expect([&](TForm *f) {
            auto *i = qobject_cast<TF_Faturamento_Nota_Saida_Item *>(f);
            TField *pesoLista = F_Nota_Faturada->Q_Nota_Fiscal->FieldByName("PESO_LIQUIDO");
            for (double peso : {10.0, 11.0}) {
                i->B_AdicionaLoteClick(nullptr);
                i->Q_Item_Lote->FieldByName("PESO")->SetValue(peso);
                i->Q_Item_Lote->Post();
            }
            EXPECT_DOUBLE_EQ(pesoNota(), 121.0);
            EXPECT_DOUBLE_EQ(pesoLista->AsFloat(), 121.0);
            i->Q_Item_Lote->First();
            i->B_ModificaLoteClick(nullptr);
            i->Q_Item_Lote->FieldByName("PESO")->SetValue(12.0);
            i->Q_Item_Lote->Post();
            EXPECT_DOUBLE_EQ(pesoNota(), 123.0) << "the edit adds 2, not 12";
            i->B_ModificaLoteClick(nullptr);
            i->Q_Item_Lote->Post();  // posted again unchanged: nothing more
            EXPECT_DOUBLE_EQ(pesoNota(), 123.0);

            EXPECT_THROW(i->Verifica_Pesagens(), EAbort);
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("O total de pesagens ( 2 ), não confere com a quantidade do item ( 3 ) !"));
            i->B_AdicionaLoteClick(nullptr);
            i->Q_Item_Lote->FieldByName("PESO")->SetValue(1.0);
            i->Q_Item_Lote->Post();
            EXPECT_NO_THROW(i->Verifica_Pesagens());

            dialogs->expect(IDYES);
            i->B_ExcluiLoteClick(nullptr);
            EXPECT_DOUBLE_EQ(pesoNota(), 123.0);
            EXPECT_DOUBLE_EQ(pesoLista->AsFloat(), 123.0);
            dialogs->expect(IDNO);
            i->B_ExcluiLoteClick(nullptr);
            EXPECT_EQ(i->Q_Item_Lote->RecordCount(), 2);

            // By weight the sum of the weighings is compared at 3 decimals.
            TQuery *q = e->Q_Item_Saida;
            q->FieldByName("TIPO_UNIDADE_MEDIDA")->SetValue(QStringLiteral("P"));
            q->FieldByName("QUANTIDADE")->SetValue(23.0004);
            EXPECT_NO_THROW(i->Verifica_Pesagens());
            q->FieldByName("QUANTIDADE")->SetValue(23.1);
            EXPECT_THROW(i->Verifica_Pesagens(), EAbort);
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("O total de pesagens ( 23,000 ), não confere com a quantidade do item ( 23,100 ) !"));
            q->Cancel();
            return mrCancel;  // 2 weighings for 3 units: the form stays open
        });
        modal->expect([&](TForm *f) {
            auto *i = qobject_cast<TF_Faturamento_Nota_Saida_Item *>(f);
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("O total de pesagens ( 2 ), não confere com a quantidade do item ( 3 ) !"));
            i->B_AdicionaLoteClick(nullptr);
            i->Q_Item_Lote->FieldByName("PESO")->SetValue(1.0);
            i->Q_Item_Lote->Post();
            return mrCancel;
        });
        e->B_ModificaItemClick(nullptr);
    });
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = 80101").toInt(), 3);
    EXPECT_DOUBLE_EQ(pesoNota(), 124.0) << "the note's save keeps the weighings' weight";
}

// A client whose latest block row is "B" cannot be chosen; a later unblocking lifts it.
TEST_F(NotaSaidaEditor, ABlockedClientIsRefused)
{
    notaComItens(2);
    host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (1, TRUNC(SYSDATE) - 2, 'B', 11)");
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        F_Nota_Faturada->Q_Nota_Fiscal->FieldByName("CODIGO_CLIENTE")->SetValue(11);
        EXPECT_THROW(e->DBE_ClienteExit(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado !"));
        host("INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (2, TRUNC(SYSDATE) - 1, 'D', 11)");
        EXPECT_NO_THROW(e->DBE_ClienteExit());
        EXPECT_EQ(F_Nota_Faturada->Q_Nota_Fiscal->FieldByName("RAZAO_SOCIAL")->AsString(), QStringLiteral("Mercado Teste"));
    });
}

// The look-ups of the header, the transport and the titles open with F3 and fill what they choose,
// each with its exit: a pooled load list of another business line, so the header is open.
TEST_F(NotaSaidaEditor, LookUpsOpenWithF3AndFillTheirFields)
{
    notaComItens(2);
    for (const char *sql : {
             "UPDATE NOVRA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 801",
             "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (2, 'Bonificação', 1)",
             // A second order of the load list, of agent 9, and one of another load list.
             "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) VALUES (8021, 5521, 801, 2, 11, 'F', 2, 9)",
             "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (80211, 8021, 2, 4)",
             "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
             "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (8031, 5531, 803, 2, 10, 'F', 1)",
             // Agent 9 serves client 11 and client 12, whose latest block row blocks it.
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (90, 'Agente Nove', 1)",
             "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (9, 90, 'Agente Nove')",
             "INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (7, 90, 'Agente Sete')",
             "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (12, 'Padaria Bloqueada', 'TO', 10)",
             "INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (11, 9)",
             "INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (12, 9)",
             "INSERT INTO NOVRA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (10, 7)",
             "INSERT INTO NOVRA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES (1, TRUNC(SYSDATE) - 1, 'B', 12)",
             "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (31, 'Transportes Tres')",
             "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (32, 'Aero Cargas')",
             // Client 11's situation allows condition "30/60" only.
             "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (5, '28', '28 dias')",
             "UPDATE NOVRA_FIN.CLIENTE SET CODIGO_SITUACAO = 3 WHERE CODIGO_CLIENTE = 11",
             "INSERT INTO NOVRA_FIN.CONDICAO_SITUACAO (CODIGO_SITUACAO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (3, 4)",
             "INSERT INTO NOVRA_FIN.CONDICAO_SITUACAO (CODIGO_SITUACAO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (4, 5)",
         })
        host(QString::fromUtf8(sql));
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        TDataSet *n = F_Nota_Faturada->Q_Nota_Fiscal;
        // The header's edits stay as the lock left them; their search buttons open.
        ASSERT_TRUE(e->SB_Pedido->isEnabled());
        ASSERT_TRUE(e->SB_Cliente->isEnabled());
        // Order: the orders of the load list only; the chosen one brings its category, which is
        // then locked.
        f3<TF_PesquisaGlobal2>(e->DBE_Pedido, [](TQuery *q) {
            QStringList numeros = coluna(q, QStringLiteral("Número")), clientes = coluna(q, QStringLiteral("Razão Social"));
            numeros.sort();
            clientes.sort();
            EXPECT_EQ(numeros, (QStringList{"5521", "8011"}));
            EXPECT_EQ(clientes, (QStringList{"Açougue Teste", "Mercado Teste"}));
            return q->Locate(QStringLiteral("Número"), 5521);
        });
        EXPECT_EQ(n->FieldByName("NUMERO_PEDIDO")->AsInteger(), 5521);
        EXPECT_EQ(n->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 8021);
        EXPECT_EQ(n->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger(), 2);
        EXPECT_EQ(n->FieldByName("DESCRICAO_CATEGORIA")->AsString(), QStringLiteral("Bonificação"));
        EXPECT_FALSE(e->DBE_Categoria->isEnabled());
        EXPECT_FALSE(e->SB_Categoria->isEnabled());
        // Client: the order's agent's clients that are not blocked.
        f3<TF_PesquisaGlobal2>(e->DBE_Cliente, [](TQuery *q) {
            EXPECT_EQ(coluna(q, QStringLiteral("Código")), (QStringList{"11"}));
            return true;
        });
        EXPECT_EQ(n->FieldByName("CODIGO_CLIENTE")->AsInteger(), 11);
        EXPECT_EQ(n->FieldByName("RAZAO_SOCIAL")->AsString(), QStringLiteral("Mercado Teste"));
        // Carrier: a cancelled search changes nothing, a chosen one shows its name.
        f3<TF_PesquisaGlobal>(e->DBE_Transportadora, [](TQuery *) { return false; });
        EXPECT_TRUE(n->FieldByName("SEQUENCIAL_TRANSPORTADORA")->IsNull());
        f3<TF_PesquisaGlobal>(e->DBE_Transportadora, [](TQuery *q) {
            EXPECT_EQ(coluna(q, QStringLiteral("Razão Social")), (QStringList{"Aero Cargas", "Transportes Tres"}));
            return q->Locate(QStringLiteral("Código"), 31);
        });
        EXPECT_EQ(n->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 31);
        EXPECT_EQ(n->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")->AsString(), QStringLiteral("Transportes Tres"));
        // Titles tab: species, agent and the conditions of the client's situation.
        f3<TF_PesquisaGlobal>(e->Edit_Especie, [](TQuery *q) { return q->Locate(QStringLiteral("Código"), 2); });
        EXPECT_EQ(e->Edit_Especie->Text(), QStringLiteral("2"));
        EXPECT_EQ(e->L_Especie->Caption(), QStringLiteral("Duplicata"));
        f3<TF_PesquisaGlobal>(e->Edit_Agente, [](TQuery *q) {
            EXPECT_EQ(coluna(q, QStringLiteral("Razão Social")), (QStringList{"Agente Nove", "Agente Sete"}));
            return q->Locate(QStringLiteral("Código"), 9);
        });
        // The chosen agent's name as its search lists it, not "Vendedor Nove" of the other agents' table.
        EXPECT_EQ(e->Edit_Agente->Text(), QStringLiteral("9"));
        EXPECT_EQ(e->L_Agente->Caption(), QStringLiteral("Agente Nove"));
        f3<TF_PesquisaGlobal>(e->Edit3, [](TQuery *q) {
            EXPECT_EQ(coluna(q, QStringLiteral("Código")), (QStringList{"30/60"}));
            return true;
        });
        EXPECT_EQ(e->Edit3->Text(), QStringLiteral("30/60"));
        EXPECT_EQ(e->L_Condicao->Caption(), QStringLiteral("30 e 60 dias"));
        // No order number: the category is chosen here, and choosing it starts an item, whose
        // product search offers what the note's order sells.
        n->FieldByName("NUMERO_PEDIDO")->Clear();
        e->DBE_PedidoExit();
        EXPECT_TRUE(e->DBE_Categoria->isEnabled());
        EXPECT_EQ(n->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger(), 0);
        modal->expect([&](TForm *f) {
            EXPECT_TRUE(qobject_cast<TF_PesquisaGlobal *>(f));
            static_cast<TF_PesquisaGlobal *>(f)->Query->Locate(QStringLiteral("Código"), 1);
            return mrOk;
        });
        modal->expect([&](TForm *f) {
            auto *i = qobject_cast<TF_Faturamento_Nota_Saida_Item *>(f);
            EXPECT_TRUE(i);
            if (!i)
                return mrCancel;
            EXPECT_TRUE(i->SB_Produto->isEnabled());
            f3<TF_PesquisaGlobal>(i->DBE_Produto, [](TQuery *q) {
                EXPECT_EQ(coluna(q, QStringLiteral("Descrição")), (QStringList{"Costela"}));
                return true;
            });
            EXPECT_EQ(e->Q_Item_Saida->FieldByName("CODIGO_PRODUTO")->AsInteger(), 102);
            EXPECT_EQ(e->Q_Item_Saida->FieldByName("DESCRICAO_PRODUTO")->AsString(), QStringLiteral("Costela"));
            e->Q_Item_Saida->Cancel();
            return mrCancel;
        });
        int key = VK_F3;
        e->DBE_Categoria->OnKeyDown(e->DBE_Categoria, key, Qt::NoModifier);
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ(n->FieldByName("DESCRICAO_CATEGORIA")->AsString(), QStringLiteral("Venda"));
    });
    EXPECT_EQ(texto("SELECT TO_CHAR(SEQUENCIAL_PEDIDO) || '/' || TO_CHAR(CODIGO_CLIENTE) || '/' || TO_CHAR(SEQUENCIAL_TRANSPORTADORA) || '/' || "
                    "TO_CHAR(SEQUENCIAL_CATEGORIA_PEDIDO) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8010"),
              QStringLiteral("8021/11/31/1"));
}

// A meat packer's order number must be one of the load list's: another is refused and the field
// keeps the focus; the note's own number passes untouched.
TEST_F(NotaSaidaEditor, AMeatPackersOrderOutsideTheLoadListIsRefused)
{
    notaComItens(1);
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
         "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (8031, 5531, 803, 1, 10, 'F', 1)");
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        TDataSet *n = F_Nota_Faturada->Q_Nota_Fiscal;
        n->FieldByName("NUMERO_PEDIDO")->SetValue(5531);
        EXPECT_THROW(e->DBE_PedidoExit(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Pedido digitado não consta no Romaneio a ser Faturado !!!"));
        EXPECT_EQ(n->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 8011);
        n->FieldByName("NUMERO_PEDIDO")->SetValue(8011);
        EXPECT_NO_THROW(e->DBE_PedidoExit());
        EXPECT_EQ(n->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger(), 1);
        n->Cancel();
    });
}

// The tabs answer Alt+I, Alt+P, Alt+V and Alt+U through hidden entries; each grid's menu clicks
// its buttons only while they are enabled and only from that grid, the item's weighings too.
TEST_F(NotaSaidaEditor, MenusSelectTheTabsAndClickTheGridsButtons)
{
    notaComItens(2);
    editaNota([&](TF_Faturamento_Nota_Saida *e) {
        struct Caso {
            int tecla;
            TTabSheet *aba;
        } casos[] = {{Qt::Key_V, e->TS_Valores}, {Qt::Key_U, e->TS_Titulos}, {Qt::Key_P, e->TS_Transporte}, {Qt::Key_I, e->TS_Itens}};
        for (const Caso &c : casos) {
            e->dispatchKey(e->DBE_Marca, c.tecla, Qt::AltModifier, QString());
            EXPECT_EQ(e->PageControl1->ActivePage(), c.aba);
        }
        EXPECT_FALSE(e->Itens1->isVisible());
        int gerar = 0, adicionaDesconto = 0;
        e->B_GerarTitulos->OnClick = [&](QObject *) { ++gerar; };
        e->B_AdicionaDesconto->OnClick = [&](QObject *) { ++adicionaDesconto; };
        e->dispatchKey(e->DBE_Marca, Qt::Key_G, Qt::ControlModifier, QString());
        EXPECT_EQ(gerar, 0) << "Ctrl+G belongs to the titles grid";
        e->dispatchKey(e->DBGrid_Titulos, Qt::Key_G, Qt::ControlModifier, QString());
        EXPECT_EQ(gerar, 1);
        e->dispatchKey(e->DBGrid_Descontos, Qt::Key_Insert, Qt::NoModifier, QString());
        EXPECT_EQ(adicionaDesconto, 0) << "the discounts stay locked outside distribution";
        e->B_AdicionaDesconto->setEnabled(true);
        e->AdicionaDesconto1->Click();
        EXPECT_EQ(adicionaDesconto, 1);
        // The item editor's weighings menu: "Adiciona" and "Exclui", its "Modifica" hidden and off.
        ASSERT_TRUE(e->Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", 80101));
        modal->expect([&](TForm *f) {
            auto *i = qobject_cast<TF_Faturamento_Nota_Saida_Item *>(f);
            EXPECT_TRUE(i);
            if (!i)
                return mrCancel;
            EXPECT_EQ(TPopupMenu::AttachedTo(i->DBGrid_Lote), i->PopupLote);
            QStringList visiveis;
            for (TMenuItem *m : i->PopupLote->Items())
                if (m->isVisible())
                    visiveis << m->Caption();
            EXPECT_EQ(visiveis, (QStringList{"Adiciona", "Exclui"}));
            EXPECT_FALSE(i->ModificaLote1->Enabled());
            i->AdicionaLote1->Click();
            EXPECT_EQ(i->Q_Item_Lote->State(), TDataSetState::dsInsert);
            EXPECT_EQ(i->Q_Item_Lote->FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsInteger(), 80101);
            i->Q_Item_Lote->Cancel();
            return mrCancel;
        });
        e->B_ModificaItemClick(nullptr);
        EXPECT_EQ(modal->pending(), 0);
    });
}

}  // namespace
