// The NF-e generator's kinds besides billing. Stand-alone outgoing invoices ("A"): a complementary
// invoice with the invoice it complements, an invoice returning cattle-purchase entry invoices with
// and without their NF-e keys, the observations cut at their longest, the text log updated on a
// second export and the invoices left out listed. Returns to a supplier ("DE"): the supplier as
// addressee, the returned cattle and material items and the supplier's invoices they return. The
// expected texts are written here from the layout record by record, each field from the fixture's
// rows as the layout names its source for the kind.
#include "ChaveAcessoCasos.h"
#include "ModuleFixture.h"
#include "NFeTextoTestSupport.h"
#include "ScriptedModal.h"

#include "db/DatabaseError.h"
#include "edoc/nfe_txt/U_NFe.h"
#include "edoc/nfe_txt/U_NFe_Msg.h"
#include "module/U_NOVRA.h"
#include "vcl/Forms.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

using nfe_texto_teste::registro;
using nfe_texto_teste::registrosDe;

const char *kRows[] = {
    "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 17)",
    "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (64001, 'ARAGUAINA', 'TO', 1702109)",
    "INSERT INTO NOVRA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('77800-000', 'Rodovia BR-153', 64001)",
    "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, INSCRICAO_ESTADUAL, UF, CEP, ENDERECO, NUMERO, BAIRRO, "
    "FONE, TIPO_PESSOA, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico Boi Dourado Ltda', 'Boi Dourado', '11.222.333/0001-81', '29.000.001-0', 'TO', "
    "'77800-000', 'Rodovia BR-153', 'km 5', 'Setor Industrial', '(63) 3411-0000', 'J', 'FRIG')",
    // A second company without a postal code: its invoices are left out.
    "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, TIPO_PESSOA) VALUES (2, 'Filial', '11.222.333/0002-62', 'TO', 'J')",
    "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, UF, CIDADE, CODIGO_MUNICIPIO_IBGE, "
    "ENDERECO, NUMERO, BAIRRO, CEP, FONE) VALUES (20, 'Carnes Boi Ltda', '60.701.190/0001-04', 'J', '12345678', 'TO', 'Palmas', 1721000, "
    "'Quadra 104 Norte', '10', 'Centro', '77001-002', '63 3215-1000')",
    "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, ENDERECO, CIDADE, UF) "
    "VALUES (7, 'Transportes Rápidos Ltda', '33.009.911/0025-06', 'J', 'ISENTO', 'Av. Goiás 100', 'Goiânia', 'GO')",
    "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, NOTA_COMPLEMENTO) VALUES (5, 'Devolução', 0)",
    "INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, NOTA_COMPLEMENTO) VALUES (6, 'Complemento', 1)",
    "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, TIPO_CONDICAO) VALUES (3, '30 dias', 1)",
    "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5101, 'Venda de produção do estabelecimento')",
    "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (1, '0201.30.00')",
    "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_CLASSIFICACAO_FISCAL, CST_PIS, ALIQUOTA_PIS, CST_COFINS, "
    "ALIQUOTA_COFINS, CODIGO_UNIDADE_MEDIDA, CODIGO_UNIDADE_PESO) VALUES (1, 101, 'Picanha', 1, '01', 1.6, '01', 7.6, 'CX', 'KG')",
    // The complemented invoice, number 55 of 19/12/2026, and its NF-e.
    "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE, DATA_EMISSAO, ID_NOTA_FISCAL) "
    "VALUES (1000, 1, 55, '1', 20, TO_DATE('19/12/2026', 'DD/MM/YYYY'), 900)",
};

// An access key of this company: state 17, 12/2026, its CNPJ, model 55, series 1, the number,
// normal emission, the internal number as numeric code, and the digit computed on its own.
QString chave(int numero, int interno, const char *aamm = "2612")
{
    const QString k43 = QStringLiteral("17") + QLatin1String(aamm) + QStringLiteral("11222333000181" "55" "001")
                      + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QStringLiteral("1")
                      + QStringLiteral("%1").arg(interno, 8, 10, QLatin1Char('0'));
    return k43 + QString::number(chaves::digito(k43));
}

class NFeAvulsa : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        ASSERT_TRUE(pasta.isValid());
        for (const char *sql : kRows)
            host(QString::fromUtf8(sql));
        host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO) VALUES (900, :k)"), {{QStringLiteral("k"), chave(55, 1000)}});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_EMISSOR, PASTA_DESTINO_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
                            "VERSAO_XML_NFE, VERSAO_PROCESSO_EMISSAO_NFE, EXIBE_VALOR_FRETE_NFE, EXIBE_PESO_NFE_SAIDA, CASA_DECIMAL_PESO_NFE) "
                            "VALUES (1, 2, :pasta, 2, ' 2.00 ', 'NOVRA 1.0', 1, 0, 2)"),
             {{QStringLiteral("pasta"), pasta.path()}});
        host(QStringLiteral("BEGIN NOVRA.PKG_NOVRA.SET_EMPRESA(1); END;"));
    }

    // A stand-alone invoice of 19/12/2026 with one service item of 10 boxes weighing 25 kg at
    // 10.00 (CST 000, ICMS 12%, discount 5.00), its ICMS tax line, two discount rows of 3.00 and
    // 2.00, freight 12.50 and the carrier 7.
    void nota(int sequencial, int numero, int categoria, int empresa = 1)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SEQUENCIAL_CATEGORIA_PEDIDO, "
                            "CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, DATA_EMISSAO, DATA_SAIDA, CODIGO_NATUREZA_OPERACAO, CFOP, "
                            "TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PLACA_VEICULO, UF_PLACA, "
                            "OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS) VALUES (:s, :e, :n, '1', :c, 20, 7, 'F', TO_DATE('19/12/2026', 'DD/MM/YYYY'), "
                            "TO_DATE('19/12/2026', 'DD/MM/YYYY'), 5101, '5101', 250, 257.5, 12.5, 1, 'FARDO', 'XYZ-9876', 'TO', "
                            "'Complemento de preço', 'Conforme contrato')"),
             {{QStringLiteral("s"), sequencial}, {QStringLiteral("e"), empresa}, {QStringLiteral("n"), numero}, {QStringLiteral("c"), categoria}});
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
                            "DESCRICAO, UNIDADE, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, VALOR_DESCONTO) "
                            "VALUES (:s, :s, 1, :d, 'CX', 10, 25, 10, 250, '000', 12, 5)"),
             {{QStringLiteral("s"), sequencial}, {QStringLiteral("d"), QStringLiteral("Diferença\r\n de preço")}});
        host(QStringLiteral("INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, "
                            "TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (:s, :s, 5101, 1, 1, 250, 12, 30)"),
             {{QStringLiteral("s"), sequencial}});
        for (int i : {1, 2})
            host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) VALUES (:id, :s, 'C', :v)"),
                 {{QStringLiteral("id"), sequencial * 10 + i}, {QStringLiteral("s"), sequencial}, {QStringLiteral("v"), i == 1 ? 3.0 : 2.0}});
    }
    // A cattle-purchase entry invoice of the company that invoice `saida` returns.
    void entradaDevolvida(int saida, int sequencial, int numero, const char *serie, const char *emissao, const QVariant &idNfe = QVariant())
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, DATA_EMISSAO, ID_NOTA_FISCAL) "
                            "VALUES (:s, 1, :n, :r, TO_DATE(:d, 'DD/MM/YYYY'), :id)"),
             {{QStringLiteral("s"), sequencial},
              {QStringLiteral("n"), numero},
              {QStringLiteral("r"), QString::fromLatin1(serie)},
              {QStringLiteral("d"), QString::fromLatin1(emissao)},
              {QStringLiteral("id"), idNfe}});
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DEVOLUCAO_ENTRADA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_ENTRADA) VALUES (:a, :b)"),
             {{QStringLiteral("a"), saida}, {QStringLiteral("b"), sequencial}});
    }

    void gera(const TNronf &notas, const QString &tipo = QStringLiteral("A"))
    {
        std::unique_ptr<TF_NFe> f(CreateForm<TF_NFe>(nullptr));
        F_NFe = f.get();
        try {
            f->gerarNFe(notas, int(notas.size()), tipo, -1, 1);
        } catch (...) {
            F_NFe = nullptr;
            throw;
        }
        arquivo = f->arquivoGerado;
        F_NFe = nullptr;
    }
    QString conteudo() const { return nfe_texto_teste::conteudoArquivo(arquivo); }
    QString logDe(int sequencial)
    {
        return hostScalar(QStringLiteral("SELECT NFE FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = :s"), {{QStringLiteral("s"), sequencial}})
            .toString();
    }
    void esperaLista(std::vector<QStringList> &linhas) { nfe_texto_teste::esperaLista(modal, linhas); }

    QTemporaryDir pasta;
    ScopedModal modal;
    QString arquivo;
};

// The complementary invoice 2000, number 70, of category 6 (a complement) with its own payment
// condition, complementing invoice 55, with one title; accents taken out of the whole text.
QString textoComplementar()
{
    const QString k = chave(70, 2000);
    const QStringList r = {
        QStringLiteral("A|2.00|NFe%1|").arg(k),
        // indPag 1 from the invoice's own condition; finNFe 2 for a complement.
        QStringLiteral("B|17|000002000|Venda de producao do estabelecimento|1|55|1|70|2026-12-19|2026-12-19|1|1702109|1|1|%1|2|2|3|NOVRA 1.0|").arg(k.right(1)),
        // The complemented invoice by its NF-e key.
        QStringLiteral("B13|%1|").arg(chave(55, 1000)),
        QStringLiteral("C|Frigorifico Boi Dourado Ltda|Boi Dourado|290000010| | | |"),
        QStringLiteral("C02|11222333000181|"),
        QStringLiteral("C05|Rodovia BR-153|km 5| |Setor Industrial|1702109|Araguaina|TO|77800000|1058|BRASIL|6334110000|"),
        QStringLiteral("E|Carnes Boi Ltda|012345678| |"),
        QStringLiteral("E02|60701190000104|"),
        QStringLiteral("E05|Quadra 104 Norte|10| |Centro|1721000|Palmas|TO|77001002|1058|BRASIL|6332151000|"),
        QStringLiteral("H|1| |"),
        // The description without its line breaks and the quantity; the product's weight unit
        // "KG", so the weight 25 as quantity, 25 x 10.00 = 250.00; the item's discount 5.00.
        QStringLiteral("I|101| |Diferenca de preco (10.0000)|02013000| | |5101|KG|25.0000|10.0000|250.00| |KG|25.0000|10.0000| | |5.00|"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        // 12% of 250.00
        QStringLiteral("N02|0|00|3|250.00|12.00|30.00|"),
        QStringLiteral("Q|"),
        // 1.60% of 250.00 = 4.00
        QStringLiteral("Q02|01|250.00|1.60|4.00|"),
        QStringLiteral("R|4.00|"),
        QStringLiteral("R02|250.00|1.60|"),
        QStringLiteral("S|"),
        // 7.60% of 250.00 = 19.00
        QStringLiteral("S02|01|250.00|7.60|19.00|"),
        QStringLiteral("W|"),
        // vDesc the sum of the discount rows, 3.00 + 2.00; no PIS or COFINS tax lines.
        QStringLiteral("W02|250.00|30.00|0.00|0.00|250.00|12.50| |5.00| |0.00|0.00|0.00|0.00|257.50|"),
        QStringLiteral("X|1|"),
        QStringLiteral("X03|Transportes Rapidos Ltda| |Av. Goias 100|GO|Goiania|"),
        QStringLiteral("X04|33009911002506|"),
        // The invoice's own plate; weights 0 without them (even with EXIBE_PESO_NFE_SAIDA 0).
        QStringLiteral("X18|XYZ9876|TO| |"),
        QStringLiteral("X26|1|FARDO| | |0.000|0.000|"),
        // No X33 for a stand-alone invoice; its titles as for billing.
        QStringLiteral("Y|"),
        QStringLiteral("Y02|70|257.50| |257.50|"),
        QStringLiteral("Y07|70/1|2027-01-18|257.50|"),
        // infCpl: the freight, body and additional observations; then the tax line's text and the
        // reference label with the complemented invoice's observation.
        QStringLiteral("Z| |Vlr frete: 12,50. Complemento de preco. Conforme contrato. "
                       "Nat. Op.: 5101 Base Calc. Prod.: 250,00 Valor ICMS Prod.: 30,00 Aliq.: 12,00 ; "
                       "Nota Complementar referente a: Nota fiscal Nro. 55 emitida em: 19/12/2026|"),
    };
    return r.join(QLatin1Char('\r')) + QLatin1Char('\r');
}

TEST_F(NFeAvulsa, ComplementaryInvoiceWithTheInvoiceItComplements)
{
    nota(2000, 70, 6);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 3, SEQUENCIAL_NOTA_COMPLEMENTADA = 1000 WHERE SEQUENCIAL_NOTA_SAIDA = 2000"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO) "
                        "VALUES (601, '70/1', 257.50, TO_DATE('19/12/2026', 'DD/MM/YYYY'), TO_DATE('18/01/2027', 'DD/MM/YYYY'))"));
    host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (601, 2000)"));
    gera({2000});
    ASSERT_FALSE(arquivo.isEmpty());
    // No load-list part in the name of a stand-alone invoice's file.
    const QRegularExpression forma(QStringLiteral("^NFe_70-70_%1_\\d{14}\\.txt$")
                                       .arg(QRegularExpression::escape(UsuarioBanco().remove(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])"))))));
    EXPECT_TRUE(forma.match(QFileInfo(arquivo).fileName()).hasMatch()) << arquivo.toStdString();
    EXPECT_EQ(registrosDe(conteudo()), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoComplementar()));
    EXPECT_EQ(registrosDe(logDe(2000)), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoComplementar()));
}

// Invoice 71 of a category that is no complement, without a payment condition, returning two
// cattle-purchase entry invoices: 300 with its NF-e, 301 of series 2 of 02/11/2026 without one.
// It names the cattle producer's property, which is its addressee.
TEST_F(NFeAvulsa, ReturnOfCattlePurchaseEntriesReferencesThemAndGoesToTheProducersProperty)
{
    nota(2001, 71, 5);
    host(QStringLiteral("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO) VALUES (901, :k)"), {{QStringLiteral("k"), chave(300, 3000)}});
    entradaDevolvida(2001, 3000, 300, "1", "01/12/2026", 901);
    entradaDevolvida(2001, 3001, 301, "2", "02/11/2026");
    host(QStringLiteral("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CODIGO_MUNICIPIO_IBGE, CEP, FONE) "
                        "VALUES (31, 'Fazenda Boa Vista', '1234567', 'Rodovia TO-010 km 12', '12', 'Zona Rural', 'Gurupi', 'TO', 1709500, '77400-000', '63 3312-0000')"));
    host(QStringLiteral("INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CEP) VALUES (5, 'Boa Vista', 31, '77401-500')"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 5 WHERE SEQUENCIAL_NOTA_SAIDA = 2001"));
    gera({2001});
    const QString texto = conteudo();
    // indPag 0 without a condition, finNFe 1.
    EXPECT_EQ(registro(texto, QStringLiteral("B|")).section(QLatin1Char('|'), 4, 4), QStringLiteral("0"));
    EXPECT_EQ(registro(texto, QStringLiteral("B|")).section(QLatin1Char('|'), 16, 16), QStringLiteral("1"));
    // After B: the keyed one by its key, the other by state, YYMM, the company's CNPJ, model 01,
    // series and number.
    const QStringList registros = texto.split(QLatin1Char('\r'));
    const int b = int(registros.indexOf(registro(texto, QStringLiteral("B|"))));
    ASSERT_GE(b, 0);
    EXPECT_EQ(registros.value(b + 1), QStringLiteral("B13|%1|").arg(chave(300, 3000)));
    EXPECT_EQ(registros.value(b + 2), QStringLiteral("B14|17|2611|11222333000181|01|2|301|"));
    EXPECT_TRUE(registros.value(b + 3).startsWith(QStringLiteral("C|")));
    // The property's producer registration (TO's nine digits), street, number, district, city,
    // state and postal code; the customer's name, document and phone; Brazil.
    EXPECT_EQ(registro(texto, QStringLiteral("E|")), QStringLiteral("E|Carnes Boi Ltda|001234567| |"));
    EXPECT_EQ(registro(texto, QStringLiteral("E05|")), QStringLiteral("E05|Rodovia TO-010 km 12|12| |Zona Rural|1709500|Gurupi|TO|77401500|1058|BRASIL|6332151000|"));
    EXPECT_EQ(registro(texto, QStringLiteral("Z|")),
              QStringLiteral("Z| |Vlr frete: 12,50. Complemento de preco. Conforme contrato. "
                             "Nat. Op.: 5101 Base Calc. Prod.: 250,00 Valor ICMS Prod.: 30,00 Aliq.: 12,00 ; "
                             "Saida devolucao referente a: Nota fiscal Nro. 300 emitida em: 01/12/2026 Nota fiscal Nro. 301 emitida em: 02/11/2026|"));
}

// A hundred and ten returned invoices make the reference text longer than the observations can be: they
// stop at 4344 characters.
TEST_F(NFeAvulsa, ObservationsWithTheReferencesAreCutAtTheirLongest)
{
    nota(2001, 71, 5);
    host(QStringLiteral("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET FRETE = 0, OBSERVACOES_CORPO = NULL, OBSERVACOES_ADICIONAIS = NULL"));
    QString referencias = QStringLiteral("Saida devolucao referente a:");
    for (int i = 0; i < 110; ++i) {
        entradaDevolvida(2001, 3000 + i, 500 + i, "1", "01/12/2026");
        referencias += QStringLiteral(" Nota fiscal Nro. %1 emitida em: 01/12/2026").arg(500 + i);
    }
    ASSERT_GT(referencias.size(), 4344);
    gera({2001});
    EXPECT_EQ(registro(conteudo(), QStringLiteral("Z|")), QStringLiteral("Z| |") + referencias.left(4344) + QLatin1Char('|'));
}

// The company 2 invoice lacks the company's postal code: listed with the outgoing invoice and its
// customer. A second export of invoice 70 updates its log row with the new text.
TEST_F(NFeAvulsa, LeftOutInvoicesAreListedAndASecondExportUpdatesTheLog)
{
    nota(2000, 70, 6);
    nota(2002, 72, 5, 2);
    std::vector<QStringList> lista;
    esperaLista(lista);
    gera({2000, 2002});
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], (QStringList{"Nota: 000000072", "Série: 001", "Destinatário: 20 - Carnes Boi Ltda"}));
    EXPECT_TRUE(logDe(2000).startsWith(QStringLiteral("NOTA FISCAL|1|\rA|")));
    EXPECT_TRUE(logDe(2002).isEmpty());

    host(QStringLiteral("UPDATE NOVRA_MAT.ARQUIVO_TEXTO_NFE SET USUARIO_CRIACAO = 'OUTRO'"));
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'Segunda via' WHERE SEQUENCIAL_NOTA_SAIDA = 2000"));
    gera({2000});
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toInt(), 1);
    EXPECT_TRUE(registro(logDe(2000), QStringLiteral("Z|")).startsWith(QStringLiteral("Z| |Vlr frete: 12,50. Complemento de preco. Segunda via. ")));
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT CASE WHEN USUARIO_CRIACAO = USER THEN 1 ELSE 0 END FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toInt(), 1);
}

// The ICMS rule of the service item's product for the customer's region (17, not 35) joins the
// tax line's text; without referenced invoices the observations are only trimmed.
TEST_F(NFeAvulsa, IcmsRuleObservationOfTheServiceItemsProduct)
{
    nota(2001, 71, 5);
    host(QStringLiteral("UPDATE NOVRA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 4"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, OBSERVACAO) "
                        "VALUES (1, 4, 5, 17, 'ICMS diferido conforme RICMS')"));
    host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, OBSERVACAO) "
                        "VALUES (2, 4, 5, 35, 'de outro estado')"));
    gera({2001});
    EXPECT_EQ(registro(conteudo(), QStringLiteral("Z|")),
              QStringLiteral("Z| |Vlr frete: 12,50. Complemento de preco. Conforme contrato. "
                             "Nat. Op.: 5101 Base Calc. Prod.: 250,00 Valor ICMS Prod.: 30,00 Aliq.: 12,00 ;  ICMS diferido conforme RICMS|"));
}

// A service item whose ICMS situation has no group in the layout refuses its invoice, which is
// listed with the reason; the other invoice of the call is written.
TEST_F(NFeAvulsa, AnIcmsSituationWithoutGroupRefusesTheInvoice)
{
    nota(2000, 70, 6);
    nota(2001, 71, 5);
    host(QStringLiteral("UPDATE NOVRA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '099' WHERE SEQUENCIAL_NOTA_SAIDA = 2001"));
    std::vector<QStringList> lista;
    esperaLista(lista);
    gera({2000, 2001});
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], (QStringList{"Nota: 000000071", "Série: 001", "Destinatário: 20 - Carnes Boi Ltda", "Item 1: CST do ICMS 99 sem registro no leiaute NF-e"}));
    EXPECT_TRUE(conteudo().startsWith(QStringLiteral("NOTA FISCAL|1|\rA|")));
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE ORDER BY 1")), QStringLiteral("2000"));
}

// A failure reading the second invoice's referenced invoices stops the call with its prefix:
// no file and no log row, not even the first invoice's.
TEST_F(NFeAvulsa, AFailureReadingTheReferencedInvoicesWritesNothing)
{
    nota(2000, 70, 6);
    nota(2001, 71, 5);
    database.administer({QStringLiteral("DROP TABLE NOVRA_MAT.NOTA_SAIDA_DEVOLUCAO_ENTRADA")});
    const QString prefixo = QStringLiteral(" - Erro ao selecionar os dados da(s) nota(s) referenciada(s): \r");
    try {
        gera({2000, 2001});
        ADD_FAILURE() << "no failure";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(prefixo)) << e.Message().toStdString();
        EXPECT_GT(e.Message().size(), prefixo.size());
    }
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE")).toInt(), 0);
}

// Returns to supplier 40: invoice 80 of 19/12/2026 (operation 5202, no carrier, the company's
// freight) with its return record 50 (plate, 12 heads, weights) returning 12 head of cattle of
// entry invoice 1500 (with its NF-e) and 2 bags of salt of entry invoice 1501 (series 3, without).
class NFeDevolucaoEntrada : public NFeAvulsa {
protected:
    void SetUp() override
    {
        NFeAvulsa::SetUp();
        const char *linhas[] = {
            "UPDATE NOVRA_VEN.PARAMETROS SET EXIBE_PESO_NFE_SAIDA = 1",
            "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('S', 5202, 'Devolução de compra para comercialização')",
            "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, INSCRICAO_ESTADUAL, BAIRRO, CODIGO_MUNICIPIO_IBGE, CEP) "
            "VALUES (41, 'Agropecuária Serra', '7654321', 'Centro', 1709500, '77405-000')",
            "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, NUMERO, CIDADE, UF, FONE, ID_ENTIDADE) "
            "VALUES (40, 'Agropecuária Serra Ltda', '07.526.557/0001-00', 'J', 'Rua das Flores', '200', 'Gurupi', 'TO', '63 3312-4455', 41)",
            "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (9, 4455, 'Sal mineral')",
            "INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO) VALUES (950, '17261107526557000100550010000015001000015004')",
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, DATA_EMISSAO, ID_NOTA_FISCAL) "
            "VALUES (3100, 1, 40, 1500, '1', TO_DATE('10/11/2026', 'DD/MM/YYYY'), 950)",
            "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, DATA_EMISSAO) "
            "VALUES (3101, 1, 40, 1501, '3', TO_DATE('15/10/2026', 'DD/MM/YYYY'))",
        };
        for (const char *sql : linhas)
            host(QString::fromUtf8(sql));
    }
    void devolucao(int sequencial, int numero, int empresa = 1)
    {
        const QVariantMap p = {{QStringLiteral("s"), sequencial}, {QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}};
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, TIPO_FRETE, DATA_EMISSAO, DATA_SAIDA, "
                            "CODIGO_NATUREZA_OPERACAO, TOTAL_PRODUTOS, VALOR_TOTAL, OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS) VALUES (:s, :e, :n, '1', 'C', "
                            "TO_DATE('19/12/2026', 'DD/MM/YYYY'), TO_DATE('19/12/2026', 'DD/MM/YYYY'), 5202, 36171, 36171, 'Devolução parcial', 'Lote 7')"),
             p);
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_FORNECEDOR, PLACA_VEICULO, UF_PLACA, "
                            "QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO) VALUES (:s, :s, 40, 'KLM-1020', 'TO', 12, 'CABECA', 5400.5, 5600)"),
             p);
        host(QStringLiteral("INSERT INTO NOVRA_PEC.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
                            "DESCRICAO, CODIGO_NCM, UNIDADE, QUANTIDADE, VALOR_UNITARIO, CFOP, CODIGO_SITUACAO_TRIBUTARIA, CST_PIS, CST_COFINS) "
                            "VALUES (:s, :s, 3100, 3, 'Boi gordo', '0102.29.90', 'CB', 12, 3000, '5202', '041', '07', '07')"),
             p);
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA, ID_MATERIAL, "
                            "DESCRICAO, CODIGO_NCM, UNIDADE, QUANTIDADE, VALOR_UNITARIO, CFOP, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, CST_PIS, ALIQUOTA_PIS, "
                            "CST_COFINS, ALIQUOTA_COFINS) VALUES (:s, :s, 3101, 9, 'Sal mineral', '2501.00.90', 'SC', 2, 85.5, '5202', '000', 12, '01', 1, '01', 3)"),
             p);
        const struct {
            int tipo;
            double base, aliquota, valor;
        } linhas[] = {{1, 171, 12, 20.52}, {3, 171, 1, 1.71}, {4, 171, 3, 5.13}};
        for (const auto &l : linhas)
            host(QStringLiteral("INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, "
                                "TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (:id, :s, 5202, :t, 1, :b, :a, :v)"),
                 {{QStringLiteral("id"), sequencial * 10 + l.tipo},
                  {QStringLiteral("s"), sequencial},
                  {QStringLiteral("t"), l.tipo},
                  {QStringLiteral("b"), l.base},
                  {QStringLiteral("a"), l.aliquota},
                  {QStringLiteral("v"), l.valor}});
    }
};

QString textoDevolucaoEntrada()
{
    const QString k = chave(80, 2100);
    const QStringList r = {
        QStringLiteral("A|2.00|NFe%1|").arg(k),
        // indPag 0, finNFe 1.
        QStringLiteral("B|17|000002100|Devolucao de compra para comercializacao|0|55|1|80|2026-12-19|2026-12-19|1|1702109|1|1|%1|2|1|3|NOVRA 1.0|").arg(k.right(1)),
        // Invoice 1500 by its key; 1501 as a paper invoice of the supplier: TO, 10/2026, its CNPJ,
        // model 01, series 3, number 1501.
        QStringLiteral("B13|17261107526557000100550010000015001000015004|"),
        QStringLiteral("B14|17|2610|07526557000100|01|3|1501|"),
        QStringLiteral("C|Frigorifico Boi Dourado Ltda|Boi Dourado|290000010| | | |"),
        QStringLiteral("C02|11222333000181|"),
        QStringLiteral("C05|Rodovia BR-153|km 5| |Setor Industrial|1702109|Araguaina|TO|77800000|1058|BRASIL|6334110000|"),
        // The supplier: its entity's registration (TO's nine digits), district, city code and
        // postal code; its own name, CNPJ, street, number, city, state and phone.
        QStringLiteral("E|Agropecuaria Serra Ltda|007654321| |"),
        QStringLiteral("E02|07526557000100|"),
        QStringLiteral("E05|Rua das Flores|200| |Centro|1709500|Gurupi|TO|77405000|1058|BRASIL|6333124455|"),
        // The cattle items first: 12 head at 3000.00 = 36000.00, ICMS 41, PIS and COFINS 07.
        QStringLiteral("H|1| |"),
        QStringLiteral("I|3| |Boi gordo (12.0000)|01022990| | |5202|CB|12.0000|3000.0000|36000.00| |CB|12.0000|3000.0000| | | |"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        QStringLiteral("N06|0|41|"),
        QStringLiteral("Q|"),
        QStringLiteral("Q04|07|"),
        QStringLiteral("S|"),
        QStringLiteral("S04|07|"),
        // Then the material items: 2 bags at 85.50 = 171.00; 12% = 20.52, 1% = 1.71, 3% = 5.13.
        QStringLiteral("H|2| |"),
        QStringLiteral("I|4455| |Sal mineral (2.0000)|25010090| | |5202|SC|2.0000|85.5000|171.00| |SC|2.0000|85.5000| | | |"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        QStringLiteral("N02|0|00|3|171.00|12.00|20.52|"),
        QStringLiteral("Q|"),
        QStringLiteral("Q02|01|171.00|1.00|1.71|"),
        QStringLiteral("R|1.71|"),
        QStringLiteral("R02|171.00|1.00|"),
        QStringLiteral("S|"),
        QStringLiteral("S02|01|171.00|3.00|5.13|"),
        QStringLiteral("W|"),
        QStringLiteral("W02|171.00|20.52|0.00|0.00|36171.00|0.00| |0.00| |0.00|1.71|5.13|0.00|36171.00|"),
        // The company's freight, no carrier.
        QStringLiteral("X|0|"),
        QStringLiteral("X03| | | | | |"),
        QStringLiteral("X05||"),
        // Plate, volumes and weights (two decimals, written with three) of the return record.
        QStringLiteral("X18|KLM1020|TO| |"),
        QStringLiteral("X26|12|CABECA| | |5400.500|5600.000|"),
        // No seal and no titles; the body observations, ". ", the additional ones and "."; no
        // reference label for this kind.
        QStringLiteral("Z| |Devolucao parcial. Lote 7.|"),
    };
    return r.join(QLatin1Char('\r')) + QLatin1Char('\r');
}

TEST_F(NFeDevolucaoEntrada, ReturnToTheSupplierWithTheInvoicesItReturns)
{
    devolucao(2100, 80);
    gera({2100}, QStringLiteral("DE"));
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("NFe_80-80_")));
    EXPECT_EQ(registrosDe(conteudo()), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoDevolucaoEntrada()));
    EXPECT_EQ(registrosDe(logDe(2100)), registrosDe(QStringLiteral("NOTA FISCAL|1|\r") + textoDevolucaoEntrada()));
}

// Invoice 81 of the company without a postal code is listed with its supplier; invoice 82 has no
// return record and is no return: neither written nor named by a supplier.
TEST_F(NFeDevolucaoEntrada, LeftOutReturnsAreListedWithTheirSupplier)
{
    devolucao(2100, 80);
    devolucao(2101, 81, 2);
    nota(2102, 82, 5);
    std::vector<QStringList> lista;
    esperaLista(lista);
    gera({2100, 2101, 2102}, QStringLiteral("DE"));
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0], (QStringList{"Nota: 000000081", "Série: 001", "Destinatário: 40 - Agropecuária Serra Ltda"}));
    EXPECT_EQ(lista[1].value(0), QStringLiteral("Nota: 000000082"));
    EXPECT_EQ(hostList(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.ARQUIVO_TEXTO_NFE ORDER BY 1")), QStringLiteral("2100"));
}

}  // namespace
