// The fill of a slip from title rows: the banks with rules of their own, values and interest,
// the observation with its variables and stored lines, and the reset between two titles.
#include "../support/ModuleFixture.h"
#include "Classes/GBBoleto/PreencheTituloBoleto.h"
#include "db/MemoryData.h"

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// A title row of the slip service's title query (the columns the fill reads).
class LinhaTitulo {
public:
    LinhaTitulo()
    {
        // The C++ type of each value also fixes the column type in Abrir: 501 makes an integer
        // column, 25.0 a float, a QDate a date, and text or an empty QVariant a string. A default
        // changed from 0.0 to 0 would therefore change its column.
        valores = {
            {"SEQUENCIAL_TITULO_RECEBER", 501}, {"local_pagamento", QVariant()},
            {"linha_digitavel_recib_pagador", "1"}, {"DATA_VENCIMENTO", QDate(2024, 5, 10)},
            {"vencimento_juliano", "1314"}, {"parcela", "001"}, {"TIPO_IDENTIFICADOR_BOLETO", 4},
            {"COBRANCA_REGISTRADA", 1}, {"codigo_banco", 341}, {"nome_cedente", u("Frigorífico Boa Carne")},
            {"nome_beneficiario", "Beneficiario Industrial"}, {"IMPRIME_ENDERECO_CEDENTE", 0},
            {"ENDERECO_CEDENTE", "Rua do Cedente, 10"}, {"IDENTIFICACAO_EMPRESA_COBRANCA", "00001234567890"},
            {"CODIGO_EMPRESA_BANCO", "4455"}, {"CODIGO_CEDENTE_DAYCOVAL", "77"}, {"DIGITO_CEDENTE_DAYCOVAL", "1"},
            {"OPERACAO_DAYCOVAL", "OP9"}, {"CODIGO_CEDENTE", "12345"}, {"DIGITO_CEDENTE", "6"},
            {"CONTA_CORRENTE_DEFAULT", "12345"}, {"DIGITO_CONTA_CORRENTE_DEFAULT", "7"}, {"TIPO_CONTA", "CC"},
            {"USO_BANCO_COBRANCA", ""}, {"imprime_digito_verificador", 1}, {"CIP", "000"},
            {"NOSSO_NUMERO_REGRA_PADRAO", 0}, {"boleto_responsabilidade", QVariant()}, {"aceite_cobranca", "N"},
            {"CODIGO_CONVENIO_PAGAMENTO", "CONV1"}, {"complemento_cedente", "13000000 Campinas SP"}, {"DATA_EMISSAO", QDate(2024, 4, 10)},
            {"NUMERO_TITULO", "4711/1"}, {"carteira_impressao", QVariant()}, {"TIPO_COBRANCA_CARTEIRA", 0},
            {"CARTEIRA", "109"}, {"VALOR", 1000.0}, {"VALOR_DESCONTO", 25.0}, {"DATA_DESCONTO", QDate(2024, 5, 1)},
            {"MORA_DIARIA", 2.0}, {"SEQ_CONTA_CORRENTE_DEFAULT", 10}, {"especie_boleto", " DM "},
            {"EMPRESA_LOCAL", 0}, {"codigo_cliente_representante", "90/7"}, {"nota_saida", 4711.0},
            {"MULTA", 2.0}, {"NOME_CLIENTE", u("Açougue São Jorge")}, {"TIPO_INSCRICAO", "J"},
            {"CNPJ_CLIENTE", "98765432000110"}, {"ENDERECO", "Rua das Flores 120"}, {"CEP", "130100509"},
            {"BAIRRO", "Centro"}, {"CIDADE", "Campinas"}, {"UF", "SPX"}, {"desconto_abatimento", 12.5},
            {"sacador_avalista", QVariant()}, {"Sacador_Avalista_CNPJ", QVariant()}, {"imprime_sacador_avalista", 0},
            {"valor_multa", 20.0}, {"dias_protesto", 5.0}, {"percentual_mora_diaria", 0.2},
            {"desconto", 2.5}, {"data_protesto", "15/05/2024"}, {"SEQ_CONTA_CORRESPONDENTE", QVariant()},
        };
    }
    // Builds a one-row dataset from the defaults plus the given changes. The object keeps
    // ownership and the next call replaces the dataset, so a pointer from an earlier call must not
    // be used after that.
    TDataSet *Abrir(const QVariantMap &mudancas = {})
    {
        // Works on a copy, so changes made for one title do not stay in the defaults for the next
        // one.
        QVariantMap v = valores;
        for (auto it = mudancas.begin(); it != mudancas.end(); ++it)
            v[it.key()] = it.value();
        dados = std::make_unique<TRxMemoryData>();
        // Columns come from the defaults and not from the changed values, so an override cannot
        // alter a type. Keys must be spelled exactly as in the defaults, since the map tells upper
        // from lower case.
        for (auto it = valores.begin(); it != valores.end(); ++it) {
            const QVariant &x = it.value();
            const TFieldType tipo = x.typeId() == QMetaType::QDate ? TFieldType::DateTime
                                    : x.typeId() == QMetaType::Double ? TFieldType::Float
                                    : x.typeId() == QMetaType::Int    ? TFieldType::Integer
                                                                      : TFieldType::String;
            // Only strings need a length; 100 has to hold the longest text a test puts in.
            dados->AddField(it.key(), tipo, tipo == TFieldType::String ? 100 : 0);
        }
        dados->Open();
        dados->Append();
        for (auto it = v.begin(); it != v.end(); ++it) {
            // Skipping the value leaves the field null, which is how a test blanks a column:
            // {"DATA_DESCONTO", QVariant()}.
            if (!it.value().isValid())
                continue;
            if (it.value().typeId() == QMetaType::QDate)
                dados->FieldByName(it.key())->SetAsDate(it.value().toDate());
            else
                dados->FieldByName(it.key())->SetValue(it.value());
        }
        dados->Post();
        return dados.get();
    }
    QVariantMap valores;
    std::unique_ptr<TRxMemoryData> dados;
};

// One fill object and one slip serve all calls within a test. What a test sets on fill, such as
// the billing method or the correspondent bank, stays in force until it is set again.
class PreenchimentoBoleto : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, ENDERECO, CEP, BAIRRO, CIDADE, UF) "
             "VALUES (1, 'Frigorifico Matriz SA', '12.345.678/0001-99', 'Av. Industrial 1', '13050000', 'Distrito', 'Campinas', 'SP')");
        host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 1)");
        host("INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_COMPROVANTE_ENTREGA) VALUES (1, 1)");
        // Two agencies for two roles: account 10 at agency 0057-3 is the company's own, and
        // account 20 at agency 1234-5 serves as the correspondent one.
        host("INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO) VALUES (1, 341, '0057', '3')");
        host("INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO) VALUES (2, 237, '1234', '5')");
        host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, "
             "POSTO_AGENCIA) VALUES (10, '12345', '7', 1, '02')");
        host("INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA) "
             "VALUES (20, '7654321', '0', 2)");
        // Each bank code used below needs a row of its own; they share account 10, so the agency
        // data stays the same when a test changes the bank.
        for (int banco : {341, 237, 33, 399, 104, 741, 107, 320})
            host(QString("INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (%1, 10)").arg(banco));
        host("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (501, 90, 7)");
        // Comes after the inserts, so that the rows of company 1 are there when the parameters are
        // opened.
        fill.AbrirParametros(1);
        fill.Metodo_Faturamento = "METODO_A";
    }

    // Fills one title of bank codigoBanco (account 10, correspondent account when given).
    void preencher(const QVariantMap &mudancas = {}, const QVariant &contaCorrespondente = QVariant())
    {
        // Bank 341 is the default. Resolving it here keeps the code set on fill and the one in the
        // title row from drifting apart.
        const QVariantMap v = [&] {
            QVariantMap m = mudancas;
            if (!m.contains("codigo_banco"))
                m["codigo_banco"] = 341;
            return m;
        }();
        fill.Codigo_Banco = v["codigo_banco"].toString();
        // Set once and then kept, so a test can put in its own number before the first call.
        if (fill.NumeroBoletoTitulo.isEmpty())
            fill.NumeroBoletoTitulo = "12345602";
        // The account is opened before the title is filled, because the slip takes its agency data
        // from there. Both steps run on each call, so a test may update the tables between two
        // fills.
        fill.AbrirAgenciaBoleto(10, contaCorrespondente);
        fill.PreencheTituloBoleto(linha.Abrir(v), gbBoleto);
    }

    TPreencheTituloBoleto fill;
    TgbTitulo gbBoleto;
    LinhaTitulo linha;
};

}  // namespace

// Most of these values are not plain copies of the row: they are padded, trimmed, cut or chosen by
// a fallback, and the defaults in LinhaTitulo are picked to show it.
TEST_F(PreenchimentoBoleto, FillsPartiesAccountAndValuesOfATitle)
{
    preencher();
    EXPECT_EQ(gbBoleto.Cedente->ContaBancaria->Banco.Codigo(), "341");
    EXPECT_EQ(gbBoleto.LocalPagamento, u("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ"));
    EXPECT_EQ(gbBoleto.Cedente->Nome, u("Frigorífico Boa Carne"));
    // The code 12345 is padded with zeros to nine digits.
    EXPECT_EQ(gbBoleto.Cedente->CodigoCedente, "000012345");
    EXPECT_EQ(gbBoleto.Cedente->ContaBancaria->CodigoAgencia, "0057");
    // The row has no value for this column, so B is the fallback.
    EXPECT_EQ(gbBoleto.Cedente->ContaBancaria->BoletoResponsabilidade, "B");
    EXPECT_EQ(fill.V_PostoAgencia, "02");
    // Six places divided by bars: agency, its digit, and four for the correspondent account, which
    // stay empty without one.
    EXPECT_EQ(fill.V_DadosAgenciaBoleto, "0057|3||||");
    EXPECT_EQ(gbBoleto.NumeroDocumento, "4711-1");  // no path separator in the slip's file name
    EXPECT_EQ(gbBoleto.NossoNumero, "12345602");
    // Taken from CARTEIRA, as carteira_impressao is null in the default row.
    EXPECT_EQ(gbBoleto.Carteira, "109");
    // The row holds " DM " with spaces around it, so the code has to be trimmed before it is
    // compared.
    EXPECT_EQ(gbBoleto.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(gbBoleto.ValorDesconto, 25.0);
    EXPECT_EQ(gbBoleto.DataDesconto, QDate(2024, 5, 1));
    EXPECT_EQ(gbBoleto.ValorMoraJuros, 2.0);
    EXPECT_EQ(gbBoleto.DescontoAbatimento, 12.5);
    EXPECT_EQ(gbBoleto.Sacado->TipoInscricao, tiPessoaJuridica);
    // The row has nine digits, 130100509, and the slip keeps the first eight. The state below is
    // cut in the same way, from SPX to SP.
    EXPECT_EQ(gbBoleto.Sacado->Endereco->CEP, "13010050");
    EXPECT_EQ(gbBoleto.Sacado->Endereco->Estado, "SP");
    EXPECT_EQ(gbBoleto.ImprimeComprovanteEntrega, aSim);
    EXPECT_TRUE(gbBoleto.SacadoAvalista->Nome.isEmpty());
    EXPECT_EQ(fill.LinhaDigitavel, gbBoleto.CodigoBarra().LinhaDigitavel());
    EXPECT_EQ(fill.LinhasInstrucao.size(), 8);

    // Interest as a percentage a day of the value, and the updated-value option.
    fill.Calculo_Mora = "METODO_C";
    preencher();
    // 1000.00 at 2 per cent is 20.00 a day, whereas the same row gave 2.0 as a plain amount
    // before. The value is now calculated, hence the comparison with tolerance for rounding.
    EXPECT_DOUBLE_EQ(gbBoleto.ValorMoraJuros, 20.0);
    // The amount already includes interest and deductions with this option, so both fields must be
    // zero and two closing lines explain it to the payer.
    fill.OpcaoValor = 2;
    preencher();
    EXPECT_EQ(gbBoleto.ValorMoraJuros, 0);
    EXPECT_EQ(gbBoleto.ValorDesconto, 0);
    // Compares the last two lines only, so the number of instructions before them does not matter.
    EXPECT_EQ(gbBoleto.Instrucoes.mid(gbBoleto.Instrucoes.size() - 2),
              (QStringList{u("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO."),
                           u("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.")}));
}

TEST_F(PreenchimentoBoleto, BanksWithRulesOfTheirOwn)
{
    // 741 and 107 use the module of 237 and keep their own rules.
    preencher({{"codigo_banco", 741}, {"CARTEIRA", "09"}, {"carteira_impressao", "05"}});
    EXPECT_EQ(gbBoleto.Cedente->ContaBancaria->Banco.Codigo(), "237");
    // Neither the row's 09 nor the 05 for printing is used: bank 741 puts in 19 itself.
    EXPECT_EQ(gbBoleto.Carteira, "19");
    fill.Metodo_Faturamento = "METODO_H";
    // A MULTA of 0.1 on a value of 1000.00 gives the R$100,00 a day in the first closing line.
    preencher({{"codigo_banco", 107}, {"CARTEIRA", "09"}, {"MULTA", 0.1}});
    EXPECT_EQ(gbBoleto.Cedente->ContaBancaria->Banco.Codigo(), "237");
    EXPECT_EQ(gbBoleto.EspecieDocumento, edFatura);
    EXPECT_EQ(gbBoleto.ValorAbatimento, 25.0);  // method H gives an abatement, not a discount
    EXPECT_EQ(gbBoleto.ValorDesconto, 0);
    EXPECT_EQ(gbBoleto.Instrucoes.mid(gbBoleto.Instrucoes.size() - 2),
              (QStringList{u("Após o vencimento cobrar R$100,00 diários, referentes a mora."),
                           u("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.")}));

    // Bank 33: seven digits for a code of up to seven characters, nine otherwise.
    fill.Metodo_Faturamento = "METODO_A";
    // Exactly seven characters, the upper end of the short form; the eight characters of the next
    // title are padded to nine.
    preencher({{"codigo_banco", 33}, {"CODIGO_CEDENTE", "1234567"}, {"CARTEIRA", "101"}});
    EXPECT_EQ(gbBoleto.Cedente->CodigoCedente, "1234567");
    EXPECT_EQ(gbBoleto.Cedente->CodigoConvenio, "4455");
    preencher({{"codigo_banco", 33}, {"CODIGO_CEDENTE", "12345678"}, {"CARTEIRA", "101"}});
    EXPECT_EQ(gbBoleto.Cedente->CodigoCedente, "012345678");

    // HSBC without registration: CNR and the beneficiary's address from the row.
    preencher({{"codigo_banco", 399}, {"COBRANCA_REGISTRADA", 0}, {"CODIGO_CEDENTE", "1234567"}});
    EXPECT_EQ(gbBoleto.Carteira, "CNR");
    EXPECT_EQ(gbBoleto.Cedente->Endereco->Rua, "Rua do Cedente, 10");
    EXPECT_EQ(gbBoleto.Cedente->Endereco->Complemento, "13000000 Campinas SP");
    // Registered collection gives CSB, although the row offers X for printing and 109 as its
    // CARTEIRA.
    preencher({{"codigo_banco", 399}, {"COBRANCA_REGISTRADA", 1}, {"carteira_impressao", "X"}, {"CODIGO_CEDENTE", "1234567"}});
    EXPECT_EQ(gbBoleto.Carteira, "CSB");

    // Bank 104 with a seven-character code.
    preencher({{"codigo_banco", 104}, {"CODIGO_CEDENTE", "1234567"}, {"CARTEIRA", "RG"}});
    EXPECT_TRUE(gbBoleto.Cedente->Cedente7posicoes);

    // Correspondent 320: the company is the beneficiary, and the guarantor is always set.
    fill.Banco_Correspondente = 320;
    preencher({{"codigo_banco", 237}, {"CARTEIRA", "09"}}, 20);
    // Read from the EMPRESA table, where the titles above took the beneficiary from their own row.
    EXPECT_EQ(gbBoleto.Cedente->RazaoSocial, "Frigorifico Matriz SA");
    EXPECT_EQ(gbBoleto.Cedente->Endereco->CEP, "13050000");
    EXPECT_EQ(gbBoleto.Cedente->ContaBancaria->CodigoAgenciaCorrespondente, "1234");
    // All six places are filled now: own agency 0057-3, correspondent agency 1234-5 and
    // correspondent account 7654321-0.
    EXPECT_EQ(fill.V_DadosAgenciaBoleto, "0057|3|1234|5|7654321|0");
    // The row names no guarantor, so the number becomes fifteen zeros instead of staying empty.
    EXPECT_EQ(gbBoleto.SacadoAvalista->NumeroCPFCGC, "000000000000000");

    // Billing method B: the protest line by value (300 exactly gives 20 days).
    fill.Banco_Correspondente = QVariant();
    fill.Metodo_Faturamento = "METODO_B";
    preencher({{"EMPRESA_LOCAL", 1}, {"VALOR", 300.0}});
    EXPECT_TRUE(gbBoleto.Instrucoes.contains("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"));
    // Joins the row's 90/7 with the invoice number, which is stored as 4711.0 and printed without
    // decimals.
    EXPECT_EQ(gbBoleto.Instrucoes.last(), "(90/7) (NF: 4711)");
}

TEST_F(PreenchimentoBoleto, ObservationVariablesAndStoredLines)
{
    // The text is built to test the splitting: there is no space before Abatimento, and the last
    // part does not end in a full stop.
    host("UPDATE NOVRA_FIN.CONTA_CORRENTE SET UTILIZA_OBSERVACAO_BOLETO = 1, GERAR_OBS_PADRAO_VARIAVEIS = 0, "
         "OBSERVACAO_BOLETO = 'Cliente <codigo cliente> agente <codigo agente>. Protesto em <dias protesto> dias "
         "(<data protesto>).Abatimento <valor abatimento>. Sem ponto final' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    preencher();
    // Keeps the text as stored, placeholders included; replacement happens only in the
    // instructions.
    EXPECT_EQ(fill.V_ObservacaoBoleto.left(33), "Cliente <codigo cliente> agente <");
    EXPECT_EQ(gbBoleto.Instrucoes.first(), "  ");
    // The instructions hold the whole text as one line. The abatement of 12.5 is written with a
    // comma and two decimals, and the protest days without any.
    EXPECT_EQ(gbBoleto.Instrucoes.at(1),
              "Cliente 90 agente 7. Protesto em 5 dias (15/05/2024).Abatimento 12,50. Sem ponto final");
    EXPECT_TRUE(fill.ObservacaoValorAbatimento);
    EXPECT_EQ(gbBoleto.DescontoAbatimento, 0);  // the observation already gives the abatement
    // Cut after each full stop and filled up with blanks to eight entries. The last part has no
    // full stop and is therefore left out here, though it does appear in the instructions.
    EXPECT_EQ(fill.LinhasInstrucao, (QStringList{"Cliente 90 agente 7.", "Protesto em 5 dias (15/05/2024).", "Abatimento 12,50.",
                                                 "", "", "", "", ""}));

    // With the standard variables the protest days become a sentence.
    host("UPDATE NOVRA_FIN.CONTA_CORRENTE SET GERAR_OBS_PADRAO_VARIAVEIS = 1, OBSERVACAO_BOLETO = '<dias protesto>.' "
         "WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    preencher();
    // Was true after the first fill, so it has to be worked out anew for each title. With no
    // abatement in the text, the slip shows its 12.5 again.
    EXPECT_FALSE(fill.ObservacaoValorAbatimento);
    EXPECT_EQ(gbBoleto.GeraObsevacaoPadraoVariaveis, 1);
    EXPECT_EQ(gbBoleto.Instrucoes.at(1), u("Sujeito a Protesto após 5 dias do Vencimento."));
    EXPECT_EQ(gbBoleto.DescontoAbatimento, 12.5);

    // Keeps the digits only. Fewer than fourteen are padded on the left, so 123 becomes
    // 00000000000123; with no digit at all the result is fifteen zeros, not fourteen; and the
    // sixteen-digit case loses its two leading zeros.
    for (const auto &c : std::vector<std::pair<QString, QString>>{
             {"12.345.678/0001-99", "12345678000199"}, {"", "000000000000000"}, {"abc", "000000000000000"},
             {"123", "00000000000123"}, {"0012345678000199", "12345678000199"}})
        EXPECT_EQ(TPreencheTituloBoleto::FormataCNPJAvalista(c.first), c.second) << c.first.toStdString();
}

// One slip object serves every title: nothing of an earlier title reaches the next one.
TEST_F(PreenchimentoBoleto, EveryTitleStartsFromTheSlipDefaults)
{
    fill.Metodo_Faturamento = "METODO_E";
    // Sets guarantor, abatement date and extra instructions on purpose, so the second title has
    // something to inherit if a reset is left out.
    preencher({{"imprime_sacador_avalista", 1}, {"sacador_avalista", "Fomento SA"},
               {"Sacador_Avalista_CNPJ", "11.222.333/0001-44"}, {"especie_boleto", "DMI"}});
    EXPECT_EQ(gbBoleto.SacadoAvalista->Nome, "Fomento SA");
    EXPECT_EQ(gbBoleto.SacadoAvalista->NumeroCPFCGC, "11222333000144");
    EXPECT_EQ(gbBoleto.EspecieDocumento, edFatura);  // method E without observation
    EXPECT_EQ(gbBoleto.DataAbatimento, QDate(2024, 5, 1));
    EXPECT_TRUE(gbBoleto.Instrucoes.contains("Apos o vencimento cobrar 2%"));
    EXPECT_TRUE(gbBoleto.Instrucoes.contains("***Ordem de pagamento nao quita o boleto***"));

    fill.Metodo_Faturamento = "METODO_A";
    // An unknown kind and an empty discount date: both must lead to defaults, edRecibo and an
    // invalid date, and not to the edFatura and 1 May of the title before.
    preencher({{"especie_boleto", "XX"}, {"DATA_DESCONTO", QVariant()}});
    EXPECT_TRUE(gbBoleto.SacadoAvalista->Nome.isEmpty());
    EXPECT_TRUE(gbBoleto.SacadoAvalista->NumeroCPFCGC.isEmpty());
    EXPECT_EQ(gbBoleto.EspecieDocumento, edRecibo);
    EXPECT_FALSE(gbBoleto.DataAbatimento.isValid());
    EXPECT_EQ(gbBoleto.ValorAbatimento, 0);
    // The instruction list is also started afresh; lines that were merely appended would still
    // show the sentence of method E.
    EXPECT_FALSE(gbBoleto.Instrucoes.contains("***Ordem de pagamento nao quita o boleto***"));
}
