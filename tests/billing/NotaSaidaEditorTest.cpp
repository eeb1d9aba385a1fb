// The outgoing note editor opened from the invoiced notes: totals by business line, titles by
// the server, weights recomputed by the server, the item value and the weighings of an item with
// what they add to the note's net weight.
#include "BillingFixture.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_nota_faturada.h"
#include "db/DatabaseError.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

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
                 "INSERT INTO NOVRA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME) VALUES (9, 'Agente Nove')",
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
            EXPECT_EQ(e->Q_Item_Saida->RecordCount(), 2);
            EXPECT_FALSE(e->B_AdicionaItem->isEnabled()) << "items stay locked outside distribution";
        });
        auto semCentavos = [](const char *v) { return QString::fromLatin1(v).remove(QStringLiteral(",00")); };
        EXPECT_EQ(texto("SELECT TO_CHAR(VALOR_TOTAL) || '/' || TO_CHAR(TOTAL_PRODUTOS) || '/' || TO_CHAR(QUANTIDADE_VOLUMES) "
                        "FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8010"),
                  semCentavos(total) + QLatin1Char('/') + semCentavos(produtos) + QStringLiteral("/5"));
    }

    // Load list 801 of company `empresa` billed by the run (20.5 kg at 10.00 and 3 boxes at 30.00,
    // a trade bill), its note opened in the editor and saved unchanged.
    void notaDoFaturamentoGravadaSemMudanca(int empresa)
    {
        SCOPED_TRACE(empresa);
        empresaDaSessao(empresa);
        for (const char *t : {"NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER", "NOVRA_FIN.TITULO_RECEBER", "NOVRA_NFE.ITEM_NOTA", "NOVRA_VEN.ITEM_SAIDA_PRODUTO",
                              "NOVRA_NFE.NOTA_FISCAL", "NOVRA_MAT.NOTA_SAIDA", "NOVRA_VEN.ITEM_PEDIDO", "NOVRA_VEN.PEDIDO", "NOVRA_VEN.ROMANEIO"})
            host(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        host("UPDATE NOVRA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 1");
        host("UPDATE NOVRA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 1");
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
        const double total = 20.5 * 10 + 3 * 30;
        ASSERT_DOUBLE_EQ(hostScalar("SELECT VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA").toDouble(), total);
        QString mostrado;
        editaNota([&](TF_Faturamento_Nota_Saida *e) { mostrado = e->L_Total->Caption(); });
        EXPECT_EQ(mostrado, FormatFloat(",0.00", total));
        for (const char *sql : {"SELECT VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA", "SELECT TOTAL_PRODUTOS FROM NOVRA_MAT.NOTA_SAIDA",
                                "SELECT VALOR_TOTAL FROM NOVRA_NFE.NOTA_FISCAL", "SELECT SUM(VALOR) FROM NOVRA_FIN.TITULO_RECEBER"})
            EXPECT_DOUBLE_EQ(hostScalar(sql).toDouble(), total) << sql;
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
            q->FieldByName("VALOR")->SetAsFloat(80);
            q->FieldByName("DATA_VENCIMENTO")->SetValue(data);
            q->FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetValue(data);
            d->B_GravaClick(nullptr);
            return mrOk;
        });
        lista(true);
        e->B_AdicionarTitulosClick(nullptr);
        EXPECT_EQ(modal->pending(), 0);
        ASSERT_EQ(e->Q_Titulos->RecordCount(), 1);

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

}  // namespace
