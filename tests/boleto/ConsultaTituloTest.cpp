// The slip service's title query on fixture titles: one title without invoice through key 10,
// one invoice's title through key 9, both texts, and a slip filled from each row.
#include "../support/ModuleFixture.h"
#include "Classes/GBBoleto/ConsultaTituloBoleto.h"
#include "Classes/GBBoleto/PreencheTituloBoleto.h"
#include "module/U_NOVRA.h"

namespace {

// Holds one small set of billing rows, a query opened from either SQL text and the objects that
// turn its current row into a slip. A test writes its keys to CLAUSULA_IN, calls abrir with the
// matching criterion block, checks the columns and then calls preencher to check the slip. The
// expected figures in the tests are worked out from the rows inserted in SetUp, so changing a row
// here means recalculating them.
class ConsultaTituloBoleto : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, CEP, BAIRRO, CIDADE, UF) "
             "VALUES (1, 'Frigorifico Matriz SA', '12.345.678/0001-99', 'Av. Industrial', '1', '13050000', 'Distrito', 'Campinas', 'SP')");
        host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 1)");
        host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_COMPROVANTE_ENTREGA) VALUES (1, 1)");
        host("INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (3, 'Sorocaba', 'SP')");
        // The postcodes are stored with a hyphen, while the query is expected to return them
        // without one, as 18010000.
        host("INSERT INTO NOVRA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('18010-000', 3)");
        // The main address and the collection address differ in every part, so the tests can tell
        // which of the two the query picked. They expect the collection address.
        host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, NUMERO, BAIRRO, CEP, "
             "ENDERECO_COBRANCA, NUMERO_COBRANCA, BAIRRO_COBRANCA, CEP_COBRANCA, CIDADE_COBRANCA) VALUES (90, 'Acougue Sao Jorge', "
             "'98.765.432/0001-10', 'J', 'Rua Principal', '5', 'Vila', '13000-000', 'Rua das Flores', '120', 'Centro', '18010-000', 'Sorocaba')");
        // The five protest days lead to the expected protest date: due on 10/05/2024, protested on
        // 15/05/2024.
        host("INSERT INTO NOVRA_FIN.CARTEIRA (CODIGO_CARTEIRA, ESPECIE_BOLETO, DIAS_PROTESTO) VALUES ('109', 'DM', 5)");
        // The daily interest is a percentage, so 0.2 comes back from the query as the factor
        // 0.002.
        host("INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_CARTEIRA, PERCENTUAL_MORA_DIARIA) "
             "VALUES (5, 'Boleto', 'CO', '109', 0.2)");
        host("INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO) VALUES (1, 341, '0057', '3')");
        host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, NOME, "
             "CODIGO_CEDENTE, DIGITO_CEDENTE, CODIGO_EMPRESA) VALUES (10, '12345', '7', 1, 'Frigorifico Boa Carne', '12345', '6', 1)");
        // Ties bank 341 to account 10, the account whose name and agency the filled slip is
        // expected to show.
        host("INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, NUMERO_DOCUMENTO_BOLETO, LOCAL_PAGAMENTO) "
             "VALUES (341, 10, 'N', 'PAGAVEL EM QUALQUER BANCO')");
        // Title 501 has no invoice; 502 and the settled 503 belong to invoice 4711.
        const QString titulo = "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, "
                               "CODIGO_BANCO, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, DESCONTO, MULTA, "
                               "DATA_BAIXA) VALUES (%1, 1, 5, 341, 90, '%2', TO_DATE('2024-04-10', 'YYYY-MM-DD'), TO_DATE('%3', 'YYYY-MM-DD'), %4, 2.5, 2, %5)";
        host(titulo.arg(501).arg("A-501").arg("2024-05-10").arg(1000).arg("NULL"));
        host(titulo.arg(502).arg("4711/1").arg("2024-06-10").arg(800).arg("NULL"));
        host(titulo.arg(503).arg("4711/2").arg("2024-07-10").arg(800).arg("TO_DATE('2024-05-01', 'YYYY-MM-DD')"));
        host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_PEDIDO, CODIGO_REPRESENTANTE) "
             "VALUES (3001, 1, 90, 88, 7)");
        // The invoice has two numbers: 7001 is the row's key, which the tests put in CLAUSULA_IN,
        // and 4711 is the number expected on the slip.
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) "
             "VALUES (7001, 4711, 1, 3001, 90)");
        // The settled title is linked as well, so its absence from the results comes from its
        // settlement date and not from a missing link.
        for (int t : {502, 503})
            host(QString("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
                         "VALUES (%1, 7001)").arg(t));
        // An abatement of 12.50 and a discount instruction the bank is not sent, which is left out.
        host("INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, TIPO_MODIFICACAO) "
             "VALUES (1, 'A', 'N', 'A')");
        host("INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, TIPO_MODIFICACAO) "
             "VALUES (2, 'A', 'N', 'S')");
        // The blank inside '12 .50' is deliberate test data: the query has to read this free text
        // as 12.5.
        host("INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) VALUES (1, 502, 1, '12 .50')");
        host("INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) VALUES (2, 502, 2, '3')");
        // This row is what makes the two texts differ: it marks instruction 2 as not sent for bank
        // 341.
        host("INSERT INTO NOVRA_FIN.INSTRUCAO_BANCO (CODIGO_INSTRUCAO_COBRANCA, CODIGO_BANCO, NAO_ENVIAR) VALUES (2, 341, 1)");
        // The parameters of company 1 are loaded here once, before any test fills a slip.
        fill.AbrirParametros(1);
        fill.Metodo_Faturamento = "METODO_A";
    }

    // Opens the title query with one criterion block switched on.
    TQuery *abrir(const QString &sql, const QString &bloco, int opcaoValor = 0, const QDate &dataBase = QDate(2024, 5, 1))
    {
        // The fixture owns the query. Opening another one destroys the previous one, so a pointer
        // returned earlier must not be used after the next call.
        consulta = NovaConsulta(sql);
        AtivaBlocosSQL(consulta.get(), {bloco}, true);
        // Both parameters are set on every call. With option 0 the title keeps its own value and
        // due date; with option 2 both follow the base date.
        consulta->ParamByName("OPCAO_VALOR")->SetAsInteger(opcaoValor);
        consulta->ParamByName("DATA_BASE")->SetAsDate(dataBase);
        consulta->Open();
        return consulta.get();
    }

    void preencher(TQuery *q)
    {
        // The bank, the slip number and the agency are set from the row before the slip is filled.
        // The query must be open and standing on a row.
        fill.Codigo_Banco = q->FieldByName("CODIGO_BANCO")->AsString();
        fill.NumeroBoletoTitulo = "12345602";
        fill.AbrirAgenciaBoleto(q->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->AsVariant(), QVariant());
        fill.PreencheTituloBoleto(q, gbBoleto);
    }

    std::unique_ptr<TQuery> consulta;
    TPreencheTituloBoleto fill;
    TgbTitulo gbBoleto;
};

}  // namespace

TEST_F(ConsultaTituloBoleto, SingleTitleWithoutInvoiceThroughKey10FillsASlip)
{
    // Under key 10 the numbers are title ids, which is what block CRITERIO-00 selects by.
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 501)");
    TQuery *q = abrir(SqlImpressaoBoletoLaser(), "CRITERIO-00");
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger(), 501);
    EXPECT_TRUE(q->FieldByName("NOTA_SAIDA")->IsNull());
    EXPECT_EQ(q->FieldByName("NUMERO_TITULO")->AsString(), "A-501");  // no invoice: the title's own number
    EXPECT_EQ(q->FieldByName("CNPJ_CLIENTE")->AsString(), "98765432000110");
    EXPECT_EQ(q->FieldByName("ENDERECO")->AsString(), "Rua das Flores 120");
    EXPECT_EQ(q->FieldByName("CEP")->AsString(), "18010000");
    EXPECT_EQ(q->FieldByName("CIDADE")->AsString(), "Sorocaba");
    EXPECT_EQ(q->FieldByName("DATA_PROTESTO")->AsString(), "15/05/2024");
    // The day of the year followed by the last digit of the year: 10 May 2024 is day 131 of a leap
    // year (121 days up to the end of April, plus 10), then 4 for 2024.
    EXPECT_EQ(q->FieldByName("VENCIMENTO_JULIANO")->AsString(), "1314");
    // Percentages of the title's value of 1000: the discount of 2.5 gives 25, the fine of 2 gives
    // 20.
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_DESCONTO")->AsFloat(), 25.0);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_MULTA")->AsFloat(), 20.0);
    EXPECT_DOUBLE_EQ(q->FieldByName("MORA")->AsFloat(), 0.002);
    // The assignor's code 12345 with its digit 6 appended.
    EXPECT_EQ(q->FieldByName("CODIGO_CEDENTE_FORMATADO")->AsString(), "123456");
    EXPECT_EQ(q->FieldByName("PARCELA")->AsString(), "001");

    preencher(q);
    // The assignor's name comes from the account and not from the company, whose name is
    // different.
    EXPECT_EQ(gbBoleto.Cedente->Nome, "Frigorifico Boa Carne");
    EXPECT_EQ(gbBoleto.Cedente->ContaBancaria->CodigoAgencia, "0057");
    EXPECT_EQ(gbBoleto.Sacado->Nome, "Acougue Sao Jorge");
    EXPECT_EQ(gbBoleto.Sacado->Endereco->CEP, "18010000");
    EXPECT_EQ(gbBoleto.DataVencimento, QDate(2024, 5, 10));
    // The slip carries the full value; neither the discount nor the fine is worked into it.
    EXPECT_DOUBLE_EQ(double(gbBoleto.ValorDocumento), 1000.0);
    EXPECT_EQ(gbBoleto.LocalPagamento, "PAGAVEL EM QUALQUER BANCO");
}

TEST_F(ConsultaTituloBoleto, InvoiceTitlesThroughKey9InBothTexts)
{
    // Under key 9 the numbers are invoice row ids, not the printed invoice number 4711.
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 7001)");
    for (const QString &sql : {SqlImpressaoBoletoLaser(), SqlImpressaoBoletoAvulsaLaser()}) {
        // Only labels a failure with the text in use; PARAMETROS_COBRANCA serves to tell the two
        // apart.
        SCOPED_TRACE(sql.contains("PARAMETROS_COBRANCA") ? "avulsa" : "laser");
        // Value option 2: the value updated to the base date, which is also the due date.
        TQuery *q = abrir(sql, "CRITERIO-01", 2, QDate(2024, 6, 20));
        ASSERT_EQ(q->RecordCount(), 1);  // the settled title stays out
        EXPECT_EQ(q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger(), 502);
        EXPECT_EQ(q->FieldByName("NOTA_SAIDA")->AsInteger(), 4711);
        EXPECT_EQ(q->FieldByName("NUMERO_TITULO")->AsString(), "4711");
        EXPECT_EQ(q->FieldByName("NUMERO_DOCUMENTO")->AsString(), "4711");
        EXPECT_EQ(q->FieldByName("PARCELA")->AsString(), "001");
        // Still the title's own due date, 10/06/2024 as day, month and two-digit year, although
        // the slip filled below is due on the base date.
        EXPECT_EQ(q->FieldByName("DATA_VENCIMENTO_HSBC")->AsString(), "100624");
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 816.0);  // 800 + 2% fine, no daily interest set
        preencher(q);
        EXPECT_EQ(gbBoleto.DataVencimento, QDate(2024, 6, 20));
        EXPECT_DOUBLE_EQ(double(gbBoleto.ValorDocumento), 816.0);
    }
    // The laser text leaves out the instruction the bank is not sent; the avulsa text counts it.
    TQuery *laser = abrir(SqlImpressaoBoletoLaser(), "CRITERIO-01");
    // Only instruction 1 counts here, with its 12.50.
    EXPECT_DOUBLE_EQ(laser->FieldByName("DESCONTO_ABATIMENTO")->AsFloat(), 12.5);
    // Customer 90 and representative 7, the latter taken from the invoice's order.
    EXPECT_EQ(laser->FieldByName("CODIGO_CLIENTE_REPRESENTANTE")->AsString(), "90/7");
    // This replaces the laser query, so its checks have to come before this call.
    TQuery *avulsa = abrir(SqlImpressaoBoletoAvulsaLaser(), "CRITERIO-01");
    // Instruction 2 is subtracted: 12.50 - 3 = 9.50.
    EXPECT_DOUBLE_EQ(avulsa->FieldByName("DESCONTO_ABATIMENTO")->AsFloat(), 9.5);
}

TEST_F(ConsultaTituloBoleto, CriteriaStartSwitchedOff)
{
    // Without a block switched on the query selects every open collection title.
    consulta = NovaConsulta(SqlImpressaoBoletoLaser());
    // The parameters are needed even with all criteria off, and no key is written to CLAUSULA_IN
    // in this test.
    consulta->ParamByName("OPCAO_VALOR")->SetAsInteger(0);
    consulta->ParamByName("DATA_BASE")->SetAsDate(QDate(2024, 5, 1));
    consulta->Open();
    // Titles 501 and 502; the settled 503 is left out here too.
    EXPECT_EQ(consulta->RecordCount(), 2);
}
