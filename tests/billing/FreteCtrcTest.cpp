// Paper freight bills (CTRC) of a load list: the package that creates, cancels and generates the
// notes and titles of the bills, the invoiced notes' button, "Gerar Frete" in manual and automatic
// mode, the list's filters, button states and actions, printing and the title data.
#include "../layouts/AbreNotasFaturadas.h"
#include "FreteCtrcFixture.h"
#include "db/DatabaseError.h"
#include "module/DataModule_Library.h"
#include "transport/freight/U_Fretes_CTRC.h"
#include "transport/freight/U_GerarFrete.h"

#include <cmath>

namespace {

// One bill per recipient of the selected notes of the load list, neither cancelled nor returned
// nor billed before: the charged weight shared by the recipients' weights, the price per tonne,
// the toll of the price row, and the transported notes.
TEST_F(FreteCtrc, GerarFreteCreatesOneBillPerRecipientOfTheNotes)
{
    geraFrete({1001, 1002, 1003, 1004, 1005}, 2300, 120);
    // Customer 10: notes 1001 + 1002 = 1500 kg of 2300, 7500.00 of goods; 1.5 t * 120 = 180.00 + 35.50 toll.
    // Customer 11: note 1003 = 800 kg, 4000.00; 0.8 t * 120 = 96.00 + 35.50.
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC, SERIE, SITUACAO, ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, QUEMPAGA, PESO_FATURA, TOTAL_FATURA, PESO_FRETE, "
                     "VALOR_SUBTOTAL, VALOR_PEDAGIO, VALOR_TOTAL, TRANSPORTADORA, PLACA, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, SEQUENCIAL_NOTA_SAIDA, OBSERVACAO "
                     "FROM NOVRA_PEC.FRETE_CTRC ORDER BY NUMERO_CTRC"),
              (QStringList{"1.00|U|P|1.00|10.00|0.00|1500.00|7500.00|1500.00|180.00|35.50|215.50|5.00|ABC1D23|1.00|1.00|1001.00|OBSERVAÇÃO",
                           "2.00|U|P|1.00|11.00|0.00|800.00|4000.00|800.00|96.00|35.50|131.50|5.00|ABC1D23|1.00|2.00|1003.00|OBSERVAÇÃO"}));
    EXPECT_EQ(linhas("SELECT F.NUMERO_CTRC, N.SEQUENCIAL_NOTA_SAIDA FROM NOVRA_PEC.FRETE_CTRC_NOTA N JOIN NOVRA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = N.ID_FRETE_CTRC "
                     "ORDER BY 1, 2"),
              (QStringList{"1.00|1001.00", "1.00|1002.00", "2.00|1003.00"}));
    // The invoice numbers each bill's cargo manifest loads.
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC, NOTAS_MANIFESTO FROM NOVRA_PEC.FRETE_CTRC ORDER BY NUMERO_CTRC"), (QStringList{"1.00|1001,1002", "2.00|1003"}));
    // The same notes again find nothing left to bill; the failure leaves no bill behind. Numbers
    // follow the company's highest.
    EXPECT_THROW(geraFrete({1001, 1003}, 100, 10), Exception);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC").toInt(), 2);
    // Without a price row (automatic mode) the value is the orders' total, shared by weight.
    host("DELETE FROM NOVRA_PEC.FRETE_CTRC_NOTA");
    host("DELETE FROM NOVRA_PEC.FRETE_CTRC");
    geraFrete({1001, 1003}, 1800, 500, 1, 0);
    // 1000 and 800 kg of 1800: 500 * 1000/1800 = 277.78 and 500 * 800/1800 = 222.22.
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC, PESO_FRETE, VALOR_TOTAL FROM NOVRA_PEC.FRETE_CTRC ORDER BY NUMERO_CTRC"),
              (QStringList{"1.00|1000.00|277.78", "2.00|800.00|222.22"}));
}

// The load list names its driver by employee code (7); each generated bill keeps that employee's
// id (42), so the list shows the driver, the driver's entity's CPF and phone, and the employee's RG.
TEST_F(FreteCtrc, GeneratedBillNamesTheLoadListsDriver)
{
    geraFrete({1001, 1002, 1003}, 2300, 120);
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC, CODIGO_MOTORISTA FROM NOVRA_PEC.FRETE_CTRC ORDER BY NUMERO_CTRC"), (QStringList{"1.00|42.00", "2.00|42.00"}));
    auto l = abreLista();
    for (int numero : {1, 2}) {
        ASSERT_TRUE(l->Q_Fretes->Locate(QStringLiteral("NUMERO_CTRC"), numero));
        const auto c = [&](const char *coluna) { return l->Q_Fretes->FieldByName(QString::fromLatin1(coluna))->AsString(); };
        EXPECT_EQ(c("NOME_MOTORISTA"), QStringLiteral("Motorista Teste")) << numero;
        EXPECT_EQ(c("CPF_MOTORISTA"), QStringLiteral("123.456.789-09")) << numero;
        EXPECT_EQ(c("RG_MOTORISTA"), QStringLiteral("1234567")) << numero;
        EXPECT_EQ(c("FONE_MOTORISTA"), QStringLiteral("63 3215-0000")) << numero;
    }
    // A load list whose driver code is no employee's leaves the bill without a driver.
    host("DELETE FROM NOVRA_PEC.FRETE_CTRC_NOTA");
    host("DELETE FROM NOVRA_PEC.FRETE_CTRC");
    host("UPDATE NOVRA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 99 WHERE SEQUENCIAL_ROMANEIO = 100");
    geraFrete({1001}, 1000, 120);
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC, CODIGO_MOTORISTA FROM NOVRA_PEC.FRETE_CTRC"), (QStringList{"1.00|-"}));
}

TEST_F(FreteCtrc, GerarFreteRefusesWhatItCannotBill)
{
    const struct {
        int natureza;
        std::initializer_list<int> notas;
        const char *mensagem;
    } casos[] = {
        {0, {1001}, "natureza da carga"},
        {9, {1001}, "Natureza de carga 9"},
        {1, {1004, 1005}, "Não há notas do romaneio 100"},
    };
    for (const auto &c : casos) {
        try {
            geraFrete(c.notas, 100, 10, c.natureza);
            ADD_FAILURE() << c.mensagem;
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC").toInt(), 0);
}

// gera_nota with the payable side active books an incoming note of the freight supplier (titles
// mode off) or a payable title (on), and with the receivable side the payer's receivable title;
// once per bill; desfazer_nota and the cancel remove them.
TEST_F(FreteCtrc, GeraNotaBooksTheSidesItIsGivenOncePerBill)
{
    geraFrete({1001, 1003}, 1800, 120);
    const double b1 = idDoNumero(1), b2 = idDoNumero(2);
    const QString bloco = QStringLiteral(
        "BEGIN NOVRA_PEC.PKG_FRETE_CTRC.GERA_NOTA(:id, :ocp, 'obs pagar', TO_DATE('2027-01-10', 'YYYY-MM-DD'), :ocr, :esp, TO_DATE('2027-01-20', 'YYYY-MM-DD'), "
        "'obs receber', :empr, :empp); END;");
    // Bill 1: incoming note (titles mode off) with cost object 4 and account 3101; receivable with species 1.
    host(bloco, {{"id", b1}, {"ocp", 4}, {"ocr", 5}, {"esp", QStringLiteral("1")}, {"empr", QStringLiteral("3201")}, {"empp", 3101}});
    // 1 t * 120 + 35.50 = 155.50 on both sides; the payer (sender, QUEMPAGA 0) is customer 1.
    EXPECT_EQ(linhas("SELECT N.CODIGO_FORNECEDOR, N.NOTA_ENTRADA, N.VALOR_TOTAL, N.CODIGO_OBJETO_CUSTO, N.CODIGO_EMPENHO FROM NOVRA_MAT.NOTA_ENTRADA N "
                     "JOIN NOVRA_PEC.FRETE_CTRC F ON F.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"),
              QStringList{"30.00|1.00|155.50|4.00|3101.00"});
    EXPECT_EQ(linhas("SELECT T.CODIGO_CLIENTE, T.VALOR, T.ID_ESPECIE_COBRANCA, T.CODIGO_OBJETO_CUSTO, T.CODIGO_EMPENHO, TO_CHAR(T.DATA_VENCIMENTO, 'YYYY-MM-DD') "
                     "FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_PEC.FRETE_CTRC F ON F.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"),
              QStringList{"1.00|155.50|1.00|5.00|3201.00|2027-01-20"});
    EXPECT_THROW(host(bloco, {{"id", b1}, {"ocp", 4}, {"ocr", 5}, {"esp", 1}, {"empr", 3201}, {"empp", 3101}}), Exception);
    // Bill 2 in titles mode, receivable side inactive (0): one payable title, no receivable.
    host("UPDATE NOVRA.CONFIG_NOVRA SET GERAR_TITULO_FRETE_CTRC = 1");
    host(bloco, {{"id", b2}, {"ocp", QVariant()}, {"ocr", 0}, {"esp", 0}, {"empr", 0}, {"empp", 3101}});
    EXPECT_EQ(linhas("SELECT T.CODIGO_FORNECEDOR, T.VALOR, TO_CHAR(T.DATA_VENCIMENTO, 'YYYY-MM-DD'), T.CODIGO_OBJETO_CUSTO FROM NOVRA_FIN.TITULO_PAGAR T "
                     "JOIN NOVRA_PEC.FRETE_CTRC F ON F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR WHERE F.ID_FRETE_CTRC = :b",
                     {{"b", b2}}),
              QStringList{"30.00|131.50|2027-01-10|-"});
    EXPECT_TRUE(hostScalar("SELECT SEQUENCIAL_TITULO_RECEBER FROM NOVRA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :b", {{"b", b2}}).isNull());
    // A settled title keeps what was generated; otherwise undoing and cancelling remove it all.
    host("UPDATE NOVRA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE");
    EXPECT_THROW(host("BEGIN NOVRA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA(:b); END;", {{"b", b2}}), Exception);
    host("UPDATE NOVRA_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL");
    host("BEGIN NOVRA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA(:b); END;", {{"b", b2}});
    host("BEGIN NOVRA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE(:b); END;", {{"b", b1}});
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_PAGAR").toInt() + hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER").toInt() +
                  hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(),
              0);
    EXPECT_EQ(situacoes(), QStringLiteral("1.00|C|0.00, 2.00|P|0.00"));
    EXPECT_THROW(host("BEGIN NOVRA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE(:b); END;", {{"b", b1}}), Exception);
}

// The invoiced notes' button: hidden without freight export and own carrier, "Gerar CTRC" while a
// note has no bill, disabled on a cancelled note, the selection asked for.
TEST_F(FreteCtrc, InvoicedNotesButtonFollowsConfigurationCarrierAndBills)
{
    host("UPDATE NOVRA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 6");
    TF_Nota_Faturada *n = AbreNotasFaturadas(100);
    EXPECT_TRUE(n->b_Exportacao_Frete->isHidden());
    host("UPDATE NOVRA.CONFIG_NOVRA SET EXPORTACAO_FRETE = 1");
    n->AtualizaExportacaoFrete();
    EXPECT_FALSE(n->b_Exportacao_Frete->isHidden());
    host("UPDATE NOVRA.CONFIG_NOVRA SET EXPORTACAO_FRETE = 0");
    host("UPDATE NOVRA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5");  // the CNPJ of company 3, a "TRAN"
    n->AtualizaExportacaoFrete();
    EXPECT_FALSE(n->b_Exportacao_Frete->isHidden());
    EXPECT_EQ(n->b_Exportacao_Frete->Caption(), QStringLiteral("Gerar CTRC"));
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", 1004));
    EXPECT_FALSE(n->b_Exportacao_Frete->isEnabled());
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", 1005));
    EXPECT_FALSE(n->b_Exportacao_Frete->isEnabled());
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", 1001));
    EXPECT_TRUE(n->b_Exportacao_Frete->isEnabled());
    n->DBGrid1->clearSelection();
    n->b_Exportacao_Frete->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
    // Every note billed (cancelled and returned ones aside): "CTRC".
    geraFrete({1001, 1002, 1003}, 2300, 120);
    n->AtualizaExportacaoFrete();
    EXPECT_EQ(n->b_Exportacao_Frete->Caption(), QStringLiteral("CTRC"));
}

// "Gerar Frete" in manual mode from the button: weights and items of the selected notes (the
// cancelled one counts nothing), "Pago" for freight 'E', the own entity locked, the field checks,
// the eleven parameters and the bills, then the list of today's pending bills and "CTRC".
TEST_F(FreteCtrc, GerarFreteManualModeFromTheInvoicedNotes)
{
    TF_Nota_Faturada *n = AbreNotasFaturadas(100);
    seleciona(n->DBGrid1, n->Q_Nota_Fiscal, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), {1001, 1002, 1003, 1004});
    host("UPDATE NOVRA.CONFIG_NOVRA SET EXPORTACAO_FRETE = 1");
    n->AtualizaExportacaoFrete();
    ASSERT_EQ(n->b_Exportacao_Frete->Caption(), QStringLiteral("Gerar CTRC"));
    modal->expect([this](TForm *f) {
        auto *g = qobject_cast<TF_GerarFrete *>(f);
        EXPECT_TRUE(g);
        // 1000 + 500 + 800 kg and 40 + 20 + 30 items; note 1004 is cancelled.
        EXPECT_DOUBLE_EQ(g->edtPesoNotas->Value(), 2300);
        EXPECT_DOUBLE_EQ(g->edtConsiderarPeso->Value(), 2300);
        EXPECT_DOUBLE_EQ(g->edtQtdeItens->Value(), 90);
        EXPECT_EQ(g->rgPagador->ItemIndex(), 0);
        EXPECT_DOUBLE_EQ(g->edtEntidade->Value(), 1);
        EXPECT_FALSE(g->edtEntidade->isEnabled());
        EXPECT_FALSE(g->b_Entidade->isEnabled());
        EXPECT_EQ(g->lblNomeEntidade->Caption(), QStringLiteral("Frigorífico Teste Ltda"));
        EXPECT_EQ(g->lblUF->Caption(), QStringLiteral("TO"));
        EXPECT_FALSE(g->gbComposicao->isHidden());
        EXPECT_TRUE(g->gbComposicaoAutomatica->isHidden());
        // A price row of another company is refused and blocks leaving the field.
        g->edtPrecoFrete->SetValue(8);
        EXPECT_THROW(g->PrecoFreteExit(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código preço frete inválido!"));
        g->edtPrecoFrete->SetValue(7);
        g->PrecoFreteExit();
        EXPECT_EQ(g->lblPrecoFrete->Caption(), QStringLiteral("PALMAS - ARAGUAINA"));
        EXPECT_EQ(g->lblTipoFrete->Caption(), QStringLiteral("CARNE"));
        EXPECT_DOUBLE_EQ(g->edtValorTonelada->Value(), 120);
        g->edtNatureza->SetValue(1);
        g->NaturezaExit(g->edtNatureza, g->lblNatureza);
        EXPECT_EQ(g->lblNatureza->Caption(), QStringLiteral("CARNE BOVINA RESFRIADA"));
        // Observations: the standard one, the transport one without carrier, with a carrier that
        // refuses it, and with carrier 5.
        g->ObservacaoPadrao();
        EXPECT_EQ(g->memoObservacao->Text(), QStringLiteral("FRETE POR CONTA DO REMETENTE"));
        g->edtTransportadora->SetText(QString());
        g->ObservacaoTransporte();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe a Transportadora!"));
        g->edtTransportadora->SetText(QStringLiteral("6"));
        g->ObservacaoTransporte();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Observação não permitida para esta Transportadora! "));
        g->edtTransportadora->SetText(QStringLiteral("5"));
        g->ObservacaoTransporte();
        EXPECT_EQ(g->memoObservacao->Text(), QStringLiteral("FRETE POR CONTA DO REMETENTETRANSPORTE SUBCONTRATADO COM Transportes Teste Ltda, "
                                                            "PROPRIETARIA DO VEICULO MARCA VOLVO, PLACA ABC1D23, UF TO"));
        // "Observações" takes at most 200 characters, typed or set.
        g->memoObservacao->SetText(QString(250, QLatin1Char('x')));
        EXPECT_EQ(g->memoObservacao->Text(), QString(200, QLatin1Char('x')));
        g->memoObservacao->SetText(QStringLiteral("carga refrigerada"));
        modal->expect([this](TForm *lista) {
            auto *l = qobject_cast<TF_Fretes_CTRC *>(lista);
            EXPECT_TRUE(l);
            EXPECT_FALSE(l->FiltroRomaneio);
            EXPECT_EQ(l->Q_Fretes->RecordCount(), 2);
            EXPECT_TRUE(l->cbPendentes->Checked());
            EXPECT_FALSE(l->cbImpressos->Checked());
            return mrCancel;
        });
        g->b_GerarFrete->Click();
        return mrCancel;
    });
    n->b_Exportacao_Frete->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC, ID_ENTIDADE_DESTINATARIO, QUEMPAGA, TIPO_PRECO, ID_PRECO_FRETE, ID_NATUREZA_CARGA, PESO_FRETE, VALOR_TOTAL, "
                     "TRANSPORTADORA, OBSERVACAO FROM NOVRA_PEC.FRETE_CTRC ORDER BY 1"),
              (QStringList{"1.00|10.00|0.00|1.00|7.00|1.00|1500.00|215.50|5.00|CARGA REFRIGERADA",
                           "2.00|11.00|0.00|1.00|7.00|1.00|800.00|131.50|5.00|CARGA REFRIGERADA"}));
    // Key 1 holds the selected notes the procedure was handed; manual mode hands over no orders.
    EXPECT_EQ(hostList("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO"), QStringLiteral("1001,1002,1003,1004"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 0);
    EXPECT_EQ(n->b_Exportacao_Frete->Caption(), QStringLiteral("CTRC"));
}

// Automatic mode: key 0 holds the orders of the three notes (two of one order), the automatic
// query's gross weight and freight total, the carrier of the load list; the generation block
// failing leaves nothing and the error reaches the caller.
TEST_F(FreteCtrc, GerarFreteAutomaticModeWeighsTheOrders)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_VEN.ROMANEIO SET FRETE = 'C'");
    TF_Nota_Faturada *n = AbreNotasFaturadas(100);
    seleciona(n->DBGrid1, n->Q_Nota_Fiscal, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), {1001, 1002, 1003});
    std::unique_ptr<TF_GerarFrete> g(CreateForm<TF_GerarFrete>(nullptr));
    F_GerarFrete = g.get();
    g->FormShow();
    EXPECT_EQ(hostList("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0"), QStringLiteral("1,1,2"));
    // Order 1: 600 + 12 (stock tare) + 400 + (0.2 * 2 + 0.5 + 0.1) (packaging, no stock tare) + 500 ('CCO') = 1513;
    // order 2: 800 + (0.2 * 2 + 0.5 + 0.1) * 30 = 830. Freight: 300 + 200, each order counted once.
    const double pesoPedido1 = 600 + 12 + 400 + (0.2 * 2 + 0.5 + 0.1) + 500;
    const double pesoPedido2 = 800 + (0.2 * 2 + 0.5 + 0.1) * 30;
    EXPECT_NEAR(g->edtPesoNotas->Value(), pesoPedido1 + pesoPedido2, 1e-6);
    EXPECT_NEAR(g->edtConsiderarPeso->Value(), pesoPedido1 + pesoPedido2, 1e-6);
    EXPECT_DOUBLE_EQ(g->edtValorTonelada->Value(), 500);
    EXPECT_DOUBLE_EQ(g->edtQtdeItens->Value(), 90);
    EXPECT_EQ(g->edtTransportadora->Text(), QStringLiteral("5"));
    EXPECT_EQ(g->lblTransportadora->Caption(), QStringLiteral("Transportes Teste Ltda"));
    EXPECT_EQ(g->rgPagador->ItemIndex(), 1);
    EXPECT_TRUE(g->gbComposicao->isHidden());
    EXPECT_FALSE(g->gbComposicaoAutomatica->isHidden());
    // No cargo nature: the package refuses and nothing is left; the orders handed over on
    // opening stay for the retry below.
    EXPECT_THROW(g->GerarFrete(), Exception);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC").toInt(), 0);
    EXPECT_EQ(hostList("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"), QStringLiteral("1,1,2"));
    g->edtNatureza2->SetValue(2);
    g->rgTipoFrete->SetItemIndex(2);
    modal->expectClose();
    g->GerarFrete();
    // Automatic: no price row, nature 2, type 3 (Sebo), the orders' total shared by the notes' weights.
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC, ID_PRECO_FRETE, ID_NATUREZA_CARGA, TIPO_PRECO, QUEMPAGA, VALOR_TOTAL FROM NOVRA_PEC.FRETE_CTRC ORDER BY 1"),
              (QStringList{"1.00|-|2.00|3.00|1.00|" + QString::number(std::round(500 * 1500.0 / 2300 * 100) / 100, 'f', 2),
                           "2.00|-|2.00|3.00|1.00|" + QString::number(std::round(500 * 800.0 / 2300 * 100) / 100, 'f', 2)}));
}

// The procedure failing at the second recipient (Mercado Teste's city is not registered) after it
// wrote the first one's bill: no bill is kept, not even after the module's next commit, and the
// same open form generates both once the city is known.
TEST_F(FreteCtrc, GerarFreteFailingMidwayKeepsNoBillAndTheOrdersForARetry)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_VEN.ENTIDADE SET CIDADE = 'Gurupi', CODIGO_MUNICIPIO_IBGE = NULL WHERE ID_ENTIDADE = 11");
    TF_Nota_Faturada *n = AbreNotasFaturadas(100);
    seleciona(n->DBGrid1, n->Q_Nota_Fiscal, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), {1001, 1002, 1003});
    std::unique_ptr<TF_GerarFrete> g(CreateForm<TF_GerarFrete>(nullptr));
    F_GerarFrete = g.get();
    g->FormShow();
    g->edtNatureza2->SetValue(2);
    try {
        g->GerarFrete();
        ADD_FAILURE() << "the procedure should refuse Mercado Teste's city";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Cidade da entidade 11"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    DataModule_Library->Database1->StartTransaction();
    DataModule_Library->Database1->Commit();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC").toInt(), 0);
    EXPECT_EQ(hostList("SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"), QStringLiteral("1,1,2"));
    host("UPDATE NOVRA_VEN.ENTIDADE SET CIDADE = 'Araguaína', CODIGO_MUNICIPIO_IBGE = 1702109 WHERE ID_ENTIDADE = 11");
    modal->expectClose();
    g->GerarFrete();
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC, ID_ENTIDADE_DESTINATARIO FROM NOVRA_PEC.FRETE_CTRC ORDER BY 1"), (QStringList{"1.00|10.00", "2.00|11.00"}));
}

// The list: three blanks list nothing, the start date alone does not refilter, the companies of
// the permission function, and the button states by situation and CT-e environment.
TEST_F(FreteCtrc, ListFiltersAndButtonStates)
{
    geraFrete({1001, 1002, 1003}, 2300, 120);
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET SITUACAO = 'I' WHERE NUMERO_CTRC = 2");
    auto l = abreLista();
    EXPECT_EQ(l->Q_Fretes->RecordCount(), 2);
    EXPECT_EQ(l->cbEmpresa->count(), 3);
    EXPECT_EQ(l->cbEmpresa->currentText(), QStringLiteral("(01) Frigorífico Teste Ltda"));
    for (TCheckBox *c : {l->cbPendentes, l->cbImpressos, l->cbCancelados})
        c->SetChecked(false);
    l->FiltrarTipo();
    EXPECT_EQ(l->Q_Fretes->RecordCount(), 0);
    l->cbPendentes->SetChecked(true);
    l->FiltrarTipo();
    EXPECT_EQ(l->Q_Fretes->RecordCount(), 1);
    l->dtInicial->SetDate(QDate::currentDate().addDays(1));
    EXPECT_FALSE(l->dtInicial->OnExit);
    EXPECT_EQ(l->Q_Fretes->RecordCount(), 1);
    l->dtFinal->OnExit(l->dtFinal);
    EXPECT_EQ(l->Q_Fretes->RecordCount(), 0);
    l->dtInicial->SetDate(QDate::currentDate());
    l->cbImpressos->SetChecked(true);
    l->FiltrarTipo();

    struct Estado {
        bool exclui, liberaCTe, imprime, liberar, visualiza, cancelar, manifesto;
    };
    const auto estado = [&](int numero) {
        EXPECT_TRUE(l->Q_Fretes->Locate("NUMERO_CTRC", numero));
        return Estado{l->B_Exclui->isEnabled(), l->b_LiberarCTe->isEnabled(), l->b_Imprime->isEnabled(), l->b_Liberar->isEnabled(),
                      l->b_Visualiza->isEnabled(), l->b_Cancelar->isEnabled(), l->b_ImprimeManifesto->isEnabled()};
    };
    AcoesFreteCTRC().conferenciaManifesto = [](TF_Fretes_CTRC *) {};
    const struct {
        int utilizaCte, ambiente, numero;
        Estado esperado;
    } casos[] = {
        // CT-e off: print iff pending, back to pending iff not, preview on, cancel and manifest iff printed.
        {0, 0, 1, {true, true, true, false, true, false, false}},
        {0, 0, 2, {false, true, false, true, true, true, true}},
        // Homologation: as without CT-e (preview as before).
        {1, 2, 1, {true, true, true, false, true, false, false}},
        {1, 2, 2, {false, true, false, true, true, true, true}},
        // Production: back to pending, preview, cancel and the manifest off whatever the situation.
        {1, 1, 2, {false, true, false, false, false, false, false}},
    };
    for (const auto &c : casos) {
        host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_CTE = :u, IDENTIFICACAO_AMBIENTE_CTE = :a WHERE CODIGO_EMPRESA = 1", {{"u", c.utilizaCte}, {"a", c.ambiente}});
        l->LeParametros();
        const Estado e = estado(c.numero);
        EXPECT_EQ(e.exclui, c.esperado.exclui) << c.utilizaCte << c.ambiente << c.numero;
        EXPECT_EQ(e.liberaCTe, c.esperado.liberaCTe) << c.utilizaCte << c.ambiente << c.numero;
        EXPECT_EQ(e.imprime, c.esperado.imprime) << c.utilizaCte << c.ambiente << c.numero;
        EXPECT_EQ(e.liberar, c.esperado.liberar) << c.utilizaCte << c.ambiente << c.numero;
        EXPECT_EQ(e.visualiza, c.esperado.visualiza) << c.utilizaCte << c.ambiente << c.numero;
        EXPECT_EQ(e.cancelar, c.esperado.cancelar) << c.utilizaCte << c.ambiente << c.numero;
        EXPECT_EQ(e.manifesto, c.esperado.manifesto) << c.utilizaCte << c.ambiente << c.numero;
    }
    // Released: the button asks for alteration, enabled only while the CT-e is being edited.
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'D' WHERE NUMERO_CTRC = 1");
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'A' WHERE NUMERO_CTRC = 2");
    l->FiltrarTipo();
    estado(1);
    EXPECT_EQ(l->b_LiberarCTe->Caption(), QStringLiteral("Libera&r p/ Alteração"));
    EXPECT_TRUE(l->b_LiberarCTe->isEnabled());
    estado(2);
    EXPECT_FALSE(l->b_LiberarCTe->isEnabled());
    // Row colours: pending blue, printed black, cancelled red.
    const auto cor = [&](int numero) {
        EXPECT_TRUE(l->Q_Fretes->Locate("NUMERO_CTRC", numero));
        return l->DBGrid1->RowTextColor(l->Q_Fretes, l->Q_Fretes->currentRow());
    };
    EXPECT_EQ(cor(1), QColor(Qt::blue));
    EXPECT_EQ(cor(2), QColor(Qt::black));
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET SITUACAO = 'C' WHERE NUMERO_CTRC = 2");
    l->cbCancelados->SetChecked(true);
    l->FiltrarTipo();
    EXPECT_EQ(cor(2), QColor(Qt::red));
}

// Each action on a mixed selection acts only on the rows it allows, in one transaction.
TEST_F(FreteCtrc, ActionsActOnTheRowsTheyAllowInOneTransaction)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_CTRC = NULL");
    geraFrete({1001, 1003}, 1800, 120);
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET SITUACAO = 'I' WHERE NUMERO_CTRC = 2");
    auto l = abreLista();
    // Deletion: the printed bill stays.
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {1, 2});
    dialogs->expect(IDYES);
    l->ExcluirFretes();
    EXPECT_EQ(situacoes(), QStringLiteral("2.00|I|0.00"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC_NOTA").toInt(), 1);
    geraFrete({1001}, 1000, 120);  // bill 3 for note 1001 again
    l->FiltrarTipo();
    // Cancel: only the printed bill; "&Liberar": only the cancelled one.
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {2, 3});
    dialogs->expect(IDYES);
    l->b_CancelarClick(nullptr);
    EXPECT_EQ(situacoes(), QStringLiteral("2.00|C|0.00, 3.00|P|0.00"));
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {2, 3});
    dialogs->expect(IDYES);
    l->b_LiberarClick(nullptr);
    EXPECT_EQ(situacoes(), QStringLiteral("2.00|P|0.00, 3.00|P|0.00"));
    EXPECT_EQ(hostScalar("SELECT ALTERADO FROM NOVRA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 2").toInt(), 1);
    EXPECT_EQ(hostScalar("SELECT ALTERADO FROM NOVRA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 3").toInt(), 0);
    // Nothing selected.
    l->DBGrid1->clearSelection();
    dialogs->expect(IDYES);
    l->b_CancelarClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: É necessário selecionar o(s) frete(s) !"));
    // A failure on the second bill leaves the first unchanged: bill 3's cancel fails on its
    // settled title while bill 2 was cancelled before it in the same action.
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET SITUACAO = 'I'");
    host("INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, DATA_BAIXA) VALUES (77, 1, 10, SYSDATE)");
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET SEQUENCIAL_TITULO_PAGAR = 77 WHERE NUMERO_CTRC = 3");
    l->FiltrarTipo();
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {2, 3});
    dialogs->expect(IDYES);
    EXPECT_THROW(l->b_CancelarClick(nullptr), Exception);
    EXPECT_EQ(situacoes(), QStringLiteral("2.00|I|0.00, 3.00|I|0.00"));
    EXPECT_EQ(l->Q_Fretes->RecordCount(), 2);
}

// Releases: emission only for bills with transported notes, generating their notes or titles
// once; alteration refused for an authorised CT-e and undoing the rest.
TEST_F(FreteCtrc, ReleasesForEmissionAndAlteration)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 1");
    geraFrete({1001, 1003}, 1800, 120);
    auto l = abreLista();
    EXPECT_FALSE(l->b_LiberarCTe->isHidden());
    host("DELETE FROM NOVRA_PEC.FRETE_CTRC_NOTA");
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {1, 2});
    l->b_LiberarCTeClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!"));
    // Bill 1 gets its note back; the payer (the company itself) and the supplier are of the group.
    host("INSERT INTO NOVRA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, SEQUENCIAL_NOTA_SAIDA) VALUES (1, :f, 1001)", {{"f", idDoNumero(1)}});
    host("INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3101, 'Fretes', 1, 1)");
    host("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (4, 'Expedição', 1)");
    host("UPDATE NOVRA_VEN.PARAMETROS SET EMPENHO_FRETE = 3101 WHERE CODIGO_EMPRESA = 1");
    l->FiltrarTipo();
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {1, 2});
    modal->expect([](TForm *f) {
        auto *t = qobject_cast<TF_Fretes_CTRC_Titulo *>(f);
        EXPECT_TRUE(t);
        // Inside the group, titles mode off: "Nota de Entrada" without a due date, no receivable group.
        EXPECT_EQ(t->gbPagar->title(), QStringLiteral("Nota de Entrada"));
        EXPECT_FALSE(t->gbPagar->isHidden());
        EXPECT_TRUE(t->gbReceber->isHidden());
        EXPECT_TRUE(t->dtVencPagar->isHidden());
        EXPECT_EQ(t->edtContaPagar->Text(), QStringLiteral("3101"));
        EXPECT_EQ(t->lblContaPagar->Caption(), QStringLiteral("Fretes"));
        t->edtObjetoPagar->SetText(QStringLiteral("4"));
        t->B_OK->Click();
        return mrOk;
    });
    l->b_LiberarCTeClick(nullptr);
    EXPECT_EQ(situacoes(), QStringLiteral("1.00|P|1.00, 2.00|P|0.00"));
    EXPECT_EQ(linhas("SELECT F.NUMERO_CTRC, N.CODIGO_EMPENHO, N.CODIGO_OBJETO_CUSTO FROM NOVRA_MAT.NOTA_ENTRADA N "
                     "JOIN NOVRA_PEC.FRETE_CTRC F ON F.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"),
              QStringList{"1.00|3101.00|4.00"});
    // Printing the released bill gives it no second note (the built-in page is a double here).
    std::vector<double> paginas;
    AcoesFreteCTRC().paginaImpressao = [&](TF_Fretes_CTRC *, const std::vector<double> &fretes, bool) { paginas = fretes; };
    l->FiltrarTipo();
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {1});
    modal->expect([](TForm *f) {
        static_cast<TF_Fretes_CTRC_Titulo *>(f)->edtObjetoPagar->SetText(QStringLiteral("4"));
        static_cast<TF_Fretes_CTRC_Titulo *>(f)->B_OK->Click();
        return mrOk;
    });
    l->b_ImprimeClick(nullptr);
    EXPECT_EQ(paginas, std::vector<double>{idDoNumero(1)});
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 1);
    EXPECT_EQ(situacoes(), QStringLiteral("1.00|I|1.00, 2.00|P|0.00"));
    // Alteration: the authorised CT-e is refused, bill 1 goes back to pending and is unreleased.
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET LIBERADO = 1, SITUACAO_CTE = 'A' WHERE NUMERO_CTRC = 2");
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET SITUACAO_CTE = 'D' WHERE NUMERO_CTRC = 1");
    l->FiltrarTipo();
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {1, 2});
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {2, 1});
    dialogs->expect(IDYES);
    l->b_LiberarCTeClick(nullptr);
    EXPECT_TRUE(textos().contains(QStringLiteral("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!")));
    EXPECT_EQ(situacoes(), QStringLiteral("1.00|P|0.00, 2.00|P|1.00"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 0);
}

// Release for emission of bills 1 and 2 with bill 1 current: bill 1's payer (the company, sender)
// is inside the group, bill 2's (customer 11, recipient) outside it with third-party receivables
// on. The current bill's rules hold for both: titles mode off and the payer inside give the
// payable side only, so each bill gets an incoming note of account 3101 and cost object 4 and
// neither a receivable title. Then bill 2 cancelled: the package refuses it after bill 1's note
// was generated, and bill 1 keeps that note.
TEST_F(FreteCtrc, NotesFollowTheCurrentBillsRulesAndEachBillCommitsByItself)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2, EMPENHO_FRETE = 3101, GERAR_RECEBER_FRETE_TERCEIRO = 1 "
         "WHERE CODIGO_EMPRESA = 1");
    host("INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3101, 'Fretes', 1, 1)");
    host("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (4, 'Expedição', 1)");
    geraFrete({1001, 1003}, 1800, 120);
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET QUEMPAGA = 1 WHERE NUMERO_CTRC = 2");
    ASSERT_TRUE(RegrasTituloFrete(idDoNumero(1)).dentro);
    ASSERT_TRUE(RegrasTituloFrete(idDoNumero(2)).fora);
    auto l = abreLista();
    auto preenche = [](TForm *f) {
        auto *t = qobject_cast<TF_Fretes_CTRC_Titulo *>(f);
        EXPECT_TRUE(t);
        if (!t)
            return mrCancel;
        EXPECT_TRUE(t->gbReceber->isHidden());
        t->edtObjetoPagar->SetText(QStringLiteral("4"));
        t->B_OK->Click();
        return mrOk;
    };
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {2, 1});
    ASSERT_EQ(l->FreteAtual(), idDoNumero(1));
    modal->expect(preenche);
    l->b_LiberarCTeClick(nullptr);
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(linhas("SELECT F.NUMERO_CTRC, N.CODIGO_EMPENHO, N.CODIGO_OBJETO_CUSTO FROM NOVRA_MAT.NOTA_ENTRADA N "
                     "JOIN NOVRA_PEC.FRETE_CTRC F ON F.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA ORDER BY 1"),
              (QStringList{"1.00|3101.00|4.00", "2.00|3101.00|4.00"}));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.TITULO_RECEBER").toInt(), 0);

    // Undone and unreleased; bill 2 cancelled.
    for (const char *rotina : {"desfazer_nota"})
        for (int numero : {1, 2})
            host(QStringLiteral("BEGIN novra_pec.pkg_frete_ctrc.%1(:id); END;").arg(QLatin1String(rotina)), {{"id", idDoNumero(numero)}});
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET LIBERADO = 0, SITUACAO_CTE = NULL");
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET SITUACAO = 'C' WHERE NUMERO_CTRC = 2");
    ASSERT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 0);
    l->FiltrarTipo();
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {2, 1});
    modal->expect(preenche);
    try {
        l->b_LiberarCTeClick(nullptr);
        ADD_FAILURE() << "the package should refuse the cancelled bill";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("está cancelado"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    EXPECT_EQ(linhas("SELECT F.NUMERO_CTRC FROM NOVRA_MAT.NOTA_ENTRADA N JOIN NOVRA_PEC.FRETE_CTRC F ON F.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"),
              QStringList{"1.00"});
}

// Print: a configured export that the module does not export generates and marks nothing; the
// built-in page receives the selection and the bills turn printed only after it returned.
TEST_F(FreteCtrc, PrintChecksTheExportBeforeGenerating)
{
    geraFrete({1001, 1003}, 1800, 120);
    host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_CTRC = 'ex_impressao_ctrc_Cliente'");
    auto l = abreLista();
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {1, 2});
    l->b_ImprimeClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!"));
    EXPECT_EQ(situacoes(), QStringLiteral("1.00|P|0.00, 2.00|P|0.00"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_ENTRADA").toInt(), 0);
    // An export the module has, but of another document (it would read the list as its own form):
    // the same message, nothing called, generated or marked.
    host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_CTRC = 'ex_impressao_nota_saida_masquedo'");
    dialogs->shown.clear();
    l->b_ImprimeClick(nullptr);
    EXPECT_EQ(textos(), QStringLiteral("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!"));
    EXPECT_EQ(situacoes(), QStringLiteral("1.00|P|0.00, 2.00|P|0.00"));
    // Built-in page: no title due (payer outside the group without third-party receivables, titles off).
    host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_CTRC = NULL");
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET QUEMPAGA = 1");
    QString durante;
    AcoesFreteCTRC().paginaImpressao = [&](TF_Fretes_CTRC *, const std::vector<double> &fretes, bool visualizar) {
        EXPECT_FALSE(visualizar);
        EXPECT_EQ(fretes.size(), 2u);
        durante = situacoes();
    };
    l->b_ImprimeClick(nullptr);
    // Each bill is marked printed with its notes, before the page.
    EXPECT_EQ(durante, QStringLiteral("1.00|I|0.00, 2.00|I|0.00"));
    EXPECT_EQ(situacoes(), QStringLiteral("1.00|I|0.00, 2.00|I|0.00"));
    // A page job that fails leaves the bills printed, as they were before it ran.
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET SITUACAO = 'P'");
    l->FiltrarTipo();
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {1, 2});
    AcoesFreteCTRC().paginaImpressao = [](TF_Fretes_CTRC *, const std::vector<double> &, bool) { throw Exception(QStringLiteral("impressora")); };
    EXPECT_THROW(l->b_ImprimeClick(nullptr), Exception);
    EXPECT_EQ(situacoes(), QStringLiteral("1.00|I|0.00, 2.00|I|0.00"));
    // Without a freight supplier nothing is generated.
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET SITUACAO = 'P'");
    host("UPDATE NOVRA_VEN.PARAMETROS SET FORNECEDOR_TITULO_FRETE = NULL");
    AcoesFreteCTRC().paginaImpressao = [](TF_Fretes_CTRC *, const std::vector<double> &, bool) {};
    l->FiltrarTipo();
    seleciona(l->DBGrid1, l->Q_Fretes, QStringLiteral("NUMERO_CTRC"), {1});
    EXPECT_THROW(l->b_ImprimeClick(nullptr), EAbort);
    EXPECT_TRUE(textos().contains(QStringLiteral("Fornecedor Nota/Título não Configurado!")));
    EXPECT_EQ(situacoes(), QStringLiteral("1.00|P|0.00, 2.00|P|0.00"));
}

// The title rules and dialog: titles mode with the payer outside the group shows only the
// receivable side; the checks after the dialog; the account messages; today as due date.
TEST_F(FreteCtrc, TitleDialogGroupsChecksAndAccounts)
{
    geraFrete({1003}, 800, 120, 1, 7, 1);  // payer: customer 11, outside the group
    auto l = abreLista();
    const double id = idDoNumero(1);
    EXPECT_FALSE(RegrasTituloFrete(id).devido());
    host("UPDATE NOVRA_VEN.PARAMETROS SET GERAR_RECEBER_FRETE_TERCEIRO = 1 WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA.CONFIG_NOVRA SET GERAR_TITULO_FRETE_CTRC = 1, PLANO_CONTAS_UNIFICADO = 1");
    const TRegrasTituloFrete r = RegrasTituloFrete(id);
    EXPECT_TRUE(r.fora && r.titulos && !r.dentro);
    EXPECT_FALSE(r.pagarAtivo());
    EXPECT_TRUE(r.receberAtivo());
    host("INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3201, 'Receita de fretes', 1, 0)");
    host("INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3202, 'Fretes antigos', 0, 1)");
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (1, '3201', 'Receita', 1, 1)");
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (2, '3202', 'Antiga', 1, 0)");
    host("INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5, 'Comercial', 1)");
    host("INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 5)");
    modal->expect([this](TForm *f) {
        auto *t = static_cast<TF_Fretes_CTRC_Titulo *>(f);
        EXPECT_TRUE(t->gbPagar->isHidden());
        EXPECT_FALSE(t->gbReceber->isHidden());
        EXPECT_EQ(t->lblTituloContaReceber->Caption(), QStringLiteral("Conta Contábil"));
        // A ledger account with a cost centre and one cost object fixes it; one without a centre
        // clears and locks it.
        t->edtContaReceber->SetText(QStringLiteral("3201"));
        t->ContaExit(false);
        EXPECT_EQ(t->edtObjetoReceber->Text(), QStringLiteral("5"));
        EXPECT_TRUE(t->edtObjetoReceber->isReadOnly());
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Conta Contábil não ativada para Financeiro!!"));
        t->edtContaReceber->SetText(QStringLiteral("3202"));
        t->ContaExit(false);
        EXPECT_EQ(t->edtObjetoReceber->Text(), QString());
        EXPECT_FALSE(t->b_ObjetoReceber->isEnabled());
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Conta Contábil Desativada!!"));
        // An account the check does not find gets both messages.
        const size_t antes = dialogs->shown.size();
        t->edtContaReceber->SetText(QStringLiteral("3201"));
        host("DELETE FROM NOVRA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = 1");
        t->ContaExit(false);
        EXPECT_EQ(dialogs->shown.size() - antes, 2u);
        t->dtVencReceber->SetDate(QDate::currentDate());
        // (The focus going back to the date also leaves the account field, which checks again.)
        t->VencimentoExit(false);
        EXPECT_TRUE(textos().contains(QStringLiteral("Data Inválida para o Vencimento")));
        t->edtEspecie->SetText(QString());
        t->B_OK->Click();
        return mrOk;
    });
    EXPECT_FALSE(l->ColetaDadosTitulo(id));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Dados para o Titulo a Receber não informados!\nO frete não será impresso."));
    modal->expectClose(mrCancel);
    EXPECT_FALSE(l->ColetaDadosTitulo(id));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Processo Cancelado!\nO frete não será impresso."));
    // Unified chart off: the account itself is checked.
    host("UPDATE NOVRA.CONFIG_NOVRA SET PLANO_CONTAS_UNIFICADO = 0");
    modal->expect([this](TForm *f) {
        auto *t = static_cast<TF_Fretes_CTRC_Titulo *>(f);
        EXPECT_EQ(t->lblTituloContaReceber->Caption(), QStringLiteral("Empenho"));
        t->edtContaReceber->SetText(QStringLiteral("3202"));
        t->ContaExit(false);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Empenho Desativado!!"));
        t->edtContaReceber->SetText(QStringLiteral("3201"));
        t->ContaExit(false);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Empenho não ativado para Financeiro!!"));
        t->edtEspecie->SetText(QStringLiteral("1"));
        t->EspecieExit();
        EXPECT_EQ(t->lblEspecie->Caption(), QStringLiteral("Boleto"));
        t->B_OK->Click();
        return mrOk;
    });
    EXPECT_TRUE(l->ColetaDadosTitulo(id));
    EXPECT_EQ(l->DadosTituloFrete.especie_cobranca_receber, QStringLiteral("1"));
    EXPECT_EQ(l->DadosTituloFrete.empenho_receber, QStringLiteral("3201"));
}

}  // namespace

namespace {

// "Opções": "Editar CTRC" opens the list of the load list's bills from the first one's emission
// date, every situation ticked; without bills it lists nothing.
TEST_F(FreteCtrc, EditarCtrcOpensTheLoadListsBills)
{
    TF_Nota_Faturada *n = AbreNotasFaturadas(100);
    const auto abre = [&](int esperadas) {
        std::unique_ptr<TF_Nota_Faturada_CTRC> opcoes(CreateForm<TF_Nota_Faturada_CTRC>(n));
        EXPECT_EQ(opcoes->rgOpcao->ItemIndex(), 0);
        modal->expect([esperadas](TForm *f) {
            auto *l = qobject_cast<TF_Fretes_CTRC *>(f);
            EXPECT_TRUE(l && l->FiltroRomaneio);
            EXPECT_EQ(l->Q_Fretes->RecordCount(), esperadas);
            EXPECT_TRUE(l->cbPendentes->Checked() && l->cbImpressos->Checked() && l->cbCancelados->Checked());
            return mrCancel;
        });
        opcoes->SpeedButton2Click(nullptr);
        EXPECT_EQ(modal->pending(), 0);
    };
    abre(0);
    // Bills of load list 100 and a bill of today of another load list, which is not listed.
    geraFrete({1001, 1003}, 1800, 120);
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET SITUACAO = 'C' WHERE NUMERO_CTRC = 2");
    romaneio(200, 1, QStringLiteral("XYZ9A88"), QStringLiteral("TO"), QString());
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 200 WHERE SEQUENCIAL_NOTA_SAIDA = 1002");
    host("DELETE FROM NOVRA.CLAUSULA_IN");
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1002)");
    host("BEGIN NOVRA_PEC.PKG_FRETE_CTRC.GERAR_FRETE(200, 1, 7, 1, 0, NULL, 5, 500, 120, 500, 1); END;");
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC").toInt(), 3);
    abre(2);
    // "Gerar CTRC" of the options opens "Gerar Frete"; in automatic mode its orders under key 0
    // are gone once it closes without generating.
    host("UPDATE NOVRA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
    seleciona(n->DBGrid1, n->Q_Nota_Fiscal, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), {1001, 1003});
    std::unique_ptr<TF_Nota_Faturada_CTRC> opcoes(CreateForm<TF_Nota_Faturada_CTRC>(n));
    opcoes->rgOpcao->SetItemIndex(1);
    int chave0 = -1;
    modal->expect([&](TForm *f) {
        EXPECT_TRUE(qobject_cast<TF_GerarFrete *>(f));
        chave0 = hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0").toInt();
        return mrCancel;
    });
    opcoes->SpeedButton2Click(nullptr);
    EXPECT_EQ(chave0, 2);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 0);
}

// The title dialog's groups inside the group in titles mode, and an account whose cost centre
// has several cost objects leaves the cost object free.
TEST_F(FreteCtrc, TitleDialogInsideTheGroupInTitlesMode)
{
    geraFrete({1001}, 1000, 120);  // payer: the company itself (sender), supplier 30 of company 3
    host("UPDATE NOVRA.CONFIG_NOVRA SET GERAR_TITULO_FRETE_CTRC = 1, PLANO_CONTAS_UNIFICADO = 1");
    for (const char *sql : {
             "INSERT INTO NOVRA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3101, 'Fretes', 1, 1)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) VALUES (1, '3101', 'Fretes', 1, 1)",
             "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (4, 'Expedição', 1)",
             "INSERT INTO NOVRA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5, 'Comercial', 1)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 4)",
             "INSERT INTO NOVRA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 5)",
         })
        host(QString::fromUtf8(sql));
    auto l = abreLista();
    const double id = idDoNumero(1);
    const TRegrasTituloFrete r = RegrasTituloFrete(id);
    EXPECT_TRUE(r.dentro && r.titulos && !r.fora && r.pagarAtivo() && r.receberAtivo());
    modal->expect([](TForm *f) {
        auto *t = static_cast<TF_Fretes_CTRC_Titulo *>(f);
        EXPECT_EQ(t->gbPagar->title(), QStringLiteral("Título a Pagar"));
        EXPECT_FALSE(t->gbPagar->isHidden());
        EXPECT_FALSE(t->gbReceber->isHidden());
        EXPECT_FALSE(t->dtVencPagar->isHidden());
        t->edtContaPagar->SetText(QStringLiteral("3101"));
        t->ContaExit(true);
        EXPECT_FALSE(t->edtObjetoPagar->isReadOnly());
        EXPECT_TRUE(t->b_ObjetoPagar->isEnabled());
        t->edtObjetoPagar->SetText(QString());
        t->B_OK->Click();
        return mrOk;
    });
    // The payable cost object is required inside the group when the nature books a payable title.
    EXPECT_FALSE(l->ColetaDadosTitulo(id));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\nO frete não será impresso."));
}

}  // namespace
