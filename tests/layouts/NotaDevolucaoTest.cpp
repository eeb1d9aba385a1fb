// The return-invoice forms called by the host's return-invoice screen with itself and its printer:
// the reference page built here from the form's page map, the one-sheet capacity, the referenced
// notes, the customer block (rural property, a customer abroad), the write-back only after the
// paper went out (never from a preview, never over a caller's open transaction), the refusal of a
// product without ICMS rule, and the dispatch of each return to its own company's plant form.
#include "BillingFixture.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "OutraEstacao.h"
#include "U_Devolucao_Nota_Saida.h"
#include "db/DatabaseError.h"
#include "layouts/U_ImpressaoNotaDevolucaoBrascorne.h"
#include "layouts/U_ImpressaoNotaDevolucaoCotrivalia.h"
#include "layouts/U_ImpressaoNotaDevolucaoLodrinha.h"
#include "layouts/U_ImpressaoNotaDevolucaoMarvesto.h"
#include "layouts/U_ImpressaoNotaDevolucaoMasquedo.h"
#include "layouts/U_ImpressaoNotaDevolucaoPalmegrine.h"
#include "layouts/U_ImpressaoNotaDevolucaoTolvemarsa.h"
#include "layouts/U_ImpressaoNotaDevolucaoTuvalcoNorte.h"
#include "layouts/U_ImpressaoNotaDevolucaoVantrelo.h"
#include "layouts/U_ImpressaoNotaDevolucaoVescadura.h"
#include "module/ExportacaoModulo.h"
#include "module/Library.h"
#include "print/PrintDialogs.h"
#include "sys/Settings.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <functional>

using layout::Pos;

namespace {

// A page as the map places it: texts at 1-based lines and columns, trailing blanks and trailing
// empty lines left out as the printer's page text does.
class Pagina {
public:
    void em(int linha, int coluna, const QString &texto)
    {
        if (int(m_linhas.size()) < linha)
            m_linhas.resize(size_t(linha));
        QString &l = m_linhas[size_t(linha - 1)];
        if (l.size() < coluna - 1 + texto.size())
            l = l.leftJustified(coluna - 1 + int(texto.size()), QLatin1Char(' '));
        l.replace(coluna - 1, texto.size(), texto);
    }
    QString texto() const
    {
        QStringList l;
        for (const QString &s : m_linhas) {
            QString t = s;
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            l << t;
        }
        while (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l.join(QLatin1Char('\n'));
    }

private:
    std::vector<QString> m_linhas;
};

class NotaDevolucaoTest : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (4, 'Velquira', '11.222.333/0004-00', 'TO')",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (5, 'Pescoba', '11.222.333/0005-00', 'TO')",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (7, 'Masquedo', '11.222.333/0007-00', 'TO')",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (4, 100)",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (5, 100)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, UF) VALUES (10, 1010, 'ACOUGUE TESTE', 'TO')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, UF) VALUES (12, 1012, 'IMPORTADORA', 'EX')",
                 "UPDATE NOVRA_FIN.CLIENTE SET CGC = '12345678000195', TIPO_PESSOA = 'J', ENDERECO = 'RUA A', NUMERO = '10', BAIRRO = 'CENTRO', "
                 "CEP = '77000000', CIDADE = 'PALMAS', FONE = '6332150000', INSCRICAO_ESTADUAL = '290000000' WHERE CODIGO_CLIENTE = 10",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE, CGC, TIPO_PESSOA, ENDERECO, NUMERO, CIDADE, CEP, "
                 "INSCRICAO_ESTADUAL) VALUES (12, 'Importadora', 'EX', 12, '98765432100', 'F', 'CALLE 9', '1', 'ASUNCION', '1234', 'X1')",
                 "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 17)",
                 "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('EX', 'Exterior', 99)",
                 "UPDATE NOVRA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = 'DIANTEIRO BOVINO', CODIGO_UNIDADE_MEDIDA = 'KG', SEQUENCIAL_GRUPO_ICMS = 1 "
                 "WHERE SEQUENCIAL_PRODUTO = 1",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, CODIGO_UNIDADE_MEDIDA, "
                 "SEQUENCIAL_GRUPO_ICMS) VALUES (2, 102, 'Traseiro', 'TRASEIRO BOVINO', 'CX', 1)",
                 // No rule for its group.
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, CODIGO_UNIDADE_MEDIDA, "
                 "SEQUENCIAL_GRUPO_ICMS) VALUES (3, 103, 'Costela', 'COSTELA', 'KG', 2)",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
                 "CODIGO_SITUACAO_TRIBUTARIA) VALUES (1, 1, 1, 17, '000')",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS) VALUES (1, 12)",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
                 "CODIGO_SITUACAO_TRIBUTARIA) VALUES (2, 1, 1, 99, '041')",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS) VALUES (2, 0)",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES ('E', 1202, 'DEVOLUCAO DE VENDA')",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, NUMERO, CIDADE, UF, CGC, INSCRICAO_ESTADUAL, "
                 "PLACA_VEICULO) VALUES (1, 'TRANSPORTES RAPIDO', 'AV B', '200', 'GURUPI', 'TO', '11222333000181', '2911', 'ABC1234')",
             })
            host(QString::fromUtf8(sql));
        tela = new TF_Devolucao_Nota_Saida;
        impressora = tela->RDprint1;
        guardado = TRDprint::Spooler();
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &d) {
            if (falhaNoEnvio == ++envios)
                throw Exception(QStringLiteral("A fila de impressão recusou o documento."));
            enviados << d;
            paginas << impressora->PageText(1);
        };
    }
    void TearDown() override
    {
        TRDprint::Spooler() = guardado;
        delete tela;
        BillingFixture::TearDown();
    }

    // An outgoing note of a company with its items, and a return of its entry note referring to it.
    void saida(int seq, int numero, int empresa, int cliente = 10)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
                            "DATA_EMISSAO) VALUES (%1, %2, %3, %4, 1, TO_DATE('01/12/2026', 'DD/MM/YYYY'))")
                 .arg(seq)
                 .arg(numero)
                 .arg(empresa)
                 .arg(cliente));
        for (int p : {1, 2, 3})
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (%1, %2, %3)")
                     .arg(seq * 10 + p)
                     .arg(seq)
                     .arg(p));
    }
    void devolucao(int id, int numero, int empresa, const QString &situacao = QString(), int cliente = 10, const QString &obs = QString(),
                   bool transportadora = true)
    {
        const int ne = 900 + id;
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, "
                            "DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESPESAS_ACESSORIAS, TIPO_FRETE, SEQUENCIAL_TRANSPORTADORA, "
                            "ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES) VALUES (:ne, :n, :e, :c, TO_DATE('10/12/2026', 'DD/MM/YYYY'), "
                            "TO_DATE('11/12/2026', 'DD/MM/YYYY'), 1234.5, 1300, 50, 15.5, 'C', :t, 'CAIXAS', 1234.5, 1200, :o)"),
             {{QStringLiteral("ne"), ne},
              {QStringLiteral("n"), numero},
              {QStringLiteral("e"), empresa},
              {QStringLiteral("c"), cliente},
              {QStringLiteral("t"), transportadora ? QVariant(1) : QVariant()},
              {QStringLiteral("o"), obs.isEmpty() ? QVariant() : QVariant(obs)}});
        host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                            "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (%1, %1, 1, 1, 1202, 1000, 12, 120)")
                 .arg(ne));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                            "CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES (%1, %2, 2, 1, 30)")
                 .arg(ne + 5000)
                 .arg(ne));
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST) "
                            "VALUES (%1, %1, 200, 24)")
                 .arg(ne));
        host(QStringLiteral("INSERT INTO NOVRA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, CODIGO_CLIENTE, SITUACAO) "
                            "VALUES (:id, :ne, :c, :s)"),
             {{QStringLiteral("id"), id}, {QStringLiteral("ne"), ne}, {QStringLiteral("c"), cliente},
              {QStringLiteral("s"), situacao.isEmpty() ? QVariant() : QVariant(situacao)}});
    }
    void referencia(int id, int saidaSeq)
    {
        host(QStringLiteral("INSERT INTO NOVRA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) "
                            "VALUES (%1, %2, %3)")
                 .arg(id * 100 + saidaSeq % 100)
                 .arg(id)
                 .arg(saidaSeq));
    }
    void item(int itemId, int id, int saidaSeq, int produto, double qtd, double peso, double unit)
    {
        host(QStringLiteral("INSERT INTO NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_PRODUTO, "
                            "QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (%1, %2, %3, %4, %5, %6)")
                 .arg(itemId)
                 .arg(id * 100 + saidaSeq % 100)
                 .arg(produto)
                 .arg(qtd)
                 .arg(peso)
                 .arg(unit));
    }
    void desconto(int idDesc, int saidaSeq, const QString &tipo, double percentual, double valor)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                            "VALUES (%1, %2, '%3', %4, %5)")
                 .arg(idDesc)
                 .arg(saidaSeq)
                 .arg(tipo)
                 .arg(percentual)
                 .arg(valor));
    }
    // Return 1 of company 4: two products, three discounts, one referenced note.
    void devolucaoCompleta(int empresa = 4)
    {
        saida(801, 5001, empresa);
        devolucao(1, 123, empresa, QString(), 10, QStringLiteral("DEVOLUCAO POR\r\n  AVARIA NO TRANSPORTE"));
        referencia(1, 801);
        item(101, 1, 801, 1, 10, 250.5, 4.5);
        item(102, 1, 801, 2, 3, 30, 20);
        desconto(1, 801, QStringLiteral("PR"), 5, 12.5);
        desconto(2, 801, QStringLiteral("CO"), 2, 0);
        desconto(3, 801, QStringLiteral("ES"), 1, 3);
    }
    void seleciona(std::initializer_list<int> ids)
    {
        LimpaClausulaIn(0);
        for (int id : ids)
            InsereClausulaIn(0, id);
    }
    void setup(bool preview = false, TModalResult r = mrOk)
    {
        modal->expect([preview, r](TForm *f) {
            qobject_cast<TPrintSetupForm *>(f)->CK_Preview->setChecked(preview);
            return r;
        });
    }
    QString situacao(int id)
    {
        return hostList(QStringLiteral("SELECT NVL(SITUACAO, '-') || '/' || NVL(TO_CHAR(NUMERO_NOTA_ENTRADA), '-') FROM NOVRA_VEN.DEVOLUCAO_CLIENTE "
                                       "WHERE ID_DEVOLUCAO_CLIENTE = %1")
                            .arg(id));
    }
    QString sequencia(int empresa)
    {
        return hostList(QStringLiteral("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = %1").arg(empresa));
    }
    QString linha(int pagina, int l) const { return impressora->PageText(pagina).section(QLatin1Char('\n'), l - 1, l - 1); }

    TF_Devolucao_Nota_Saida *tela = nullptr;
    TRDprint *impressora = nullptr;
    TRDprint::SpoolFunction guardado;
    QList<QByteArray> enviados;
    QStringList paginas;  // the first page of each job sent
    int envios = 0;
    int falhaNoEnvio = 0;
};

TEST_F(NotaDevolucaoTest, TheVelquiraPageHoldsEveryValueAtItsPlaceAndTheReturnIsWrittenBack)
{
    devolucaoCompleta();
    seleciona({1});
    setup();
    auto exportacao = reinterpret_cast<void (*)(void *, void *)>(ExportacaoPropria("ex_impressao_nota_devolucao_masquedo_velquira"));
    ASSERT_EQ(exportacao, &ex_impressao_nota_devolucao_masquedo_velquira);
    exportacao(tela, impressora);
    ASSERT_EQ(impressora->PageCount(), 1);
    ASSERT_EQ(enviados.size(), 1);

    // The page map of the Velquira form, line by line.
    Pagina p;
    p.em(3, 100, "XX");
    p.em(3, 120, "000123");                       // NOTA_ENTRADA "000000"
    p.em(8, 5, "DEVOLUCAO DE VENDA");              // the return operation's name
    p.em(8, 48, "1202");                           // the note's operation
    p.em(11, 5, "1010 - ACOUGUE TESTE");           // entity code and name
    p.em(11, 92, "12.345.678/0001-95");            // CGC in the mask of a legal person
    p.em(11, 123, "10/12/2026");
    p.em(13, 5, "RUA A 10");
    p.em(13, 81, "CENTRO");
    p.em(13, 104, "77000000");
    p.em(13, 123, "11/12/2026");
    p.em(15, 5, "PALMAS");
    p.em(15, 61, "6332150000");
    p.em(15, 83, "TO");
    p.em(15, 92, "290000000");
    const QString hora = linha(1, 15).mid(122, 8);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(hora).hasMatch()) << hora.toStdString();
    p.em(15, 123, hora);                            // the server's time of day
    // Items by product code (101, 102), then the discounts ('ES' left out).
    p.em(22, 6, "    101");
    p.em(22, 16, "DIANTEIRO BOVINO");
    p.em(22, 68, "    010");                       // "00#.###" right 7
    p.em(22, 78, "000");
    p.em(22, 82, "KG");
    p.em(22, 91, "250,500");                       // "#,###,###.000"
    p.em(22, 104, "      4,50");
    p.em(22, 122, "  1.127,25");                   // 250.5 kg x 4.50
    p.em(22, 134, "12,0");
    p.em(23, 6, "    102");
    p.em(23, 16, "TRASEIRO BOVINO");
    p.em(23, 68, "    003");
    p.em(23, 78, "000");
    p.em(23, 82, "CX");
    p.em(23, 91, " 30,000");
    p.em(23, 104, "     20,00");
    p.em(23, 122, "     60,00");                   // 3 boxes x 20.00
    p.em(23, 134, "12,0");
    p.em(24, 16, "DESCONTO PROMOCIONAL.....:  5.00%");
    p.em(24, 122, "     12,50");
    p.em(25, 16, "DESCONTO CONCEDIDO.......:  2.00%");  // value 0: no value
    // One empty line, then the observations joined into one line.
    p.em(27, 16, "DEVOLUCAO POR AVARIA NO TRANSPORTE");
    p.em(43, 21, "1.000,00");
    p.em(43, 46, "120,00");
    p.em(43, 75, "200,00");
    p.em(43, 101, "24,00");
    p.em(43, 126, "1.234,50");
    p.em(45, 21, "50,00");
    p.em(45, 46, "0,00");
    p.em(45, 75, "15,50");
    p.em(45, 101, "30,00");
    p.em(45, 126, "1.300,00");
    p.em(48, 5, "TRANSPORTES RAPIDO");
    p.em(48, 89, "1");                             // CIF
    p.em(48, 92, "ABC1234");
    p.em(48, 120, "11222333000181");
    p.em(50, 5, "AV B 200");
    p.em(50, 74, "GURUPI");
    p.em(50, 102, "TO");
    p.em(50, 120, "2911");
    p.em(52, 11, "13");                            // 10 + 3 returned
    p.em(52, 32, "CAIXAS");
    p.em(52, 100, "1.234,500");
    p.em(52, 120, "1.200,000");
    p.em(55, 5, "ENTRADA DEVOLUCAO REFERENTE A:");
    p.em(56, 5, "NOTA FISCAL Nro. 5001 EMITIDA EM: 01/12/2026");
    p.em(66, 118, "000123");
    // The lower list: one line per row from 72, products only.
    p.em(72, 9, "    101");
    p.em(72, 17, "DIANTEIRO BOVINO");
    p.em(72, 101, "250,500");
    p.em(72, 108, "      4,50");
    p.em(72, 122, "  1.127,25");
    p.em(73, 9, "    102");
    p.em(73, 17, "TRASEIRO BOVINO");
    p.em(73, 101, " 30,000");
    p.em(73, 108, "     20,00");
    p.em(73, 122, "     60,00");
    EXPECT_EQ(impressora->PageText(1), p.texto());
    EXPECT_EQ(situacao(1), "I/123");
    EXPECT_EQ(sequencia(4), "123");
}

TEST_F(NotaDevolucaoTest, CapacityReferencedNotesAndTheCustomerBlockOnTheReferencePage)
{
    // Return 2: twenty rows fit (19 products and one line of additional data); return 3: the same
    // with 250 characters of additional data (three lines), so 21 and refused.
    saida(802, 5002, 4);
    const QString texto250 = QString(250, QLatin1Char('A'));
    devolucao(2, 200, 4, QString(), 10, QStringLiteral("OBS"));
    devolucao(3, 300, 4, QString(), 10, texto250.left(100) + QStringLiteral("\r\n") + texto250.mid(100));
    referencia(2, 802);
    referencia(3, 802);
    for (int k = 0; k < 19; ++k) {
        item(200 + k, 2, 802, 1, 1, 1, 1);
        item(300 + k, 3, 802, 1, 1, 1, 1);
    }
    seleciona({2});
    setup();
    ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora);
    EXPECT_EQ(linha(1, 41).mid(15).trimmed(), "");
    EXPECT_EQ(linha(1, 42).mid(15, 3), "OBS") << "19 rows from line 22, one empty line, the additional data on line 42";
    EXPECT_EQ(situacao(2), "I/200");

    seleciona({3});
    setup();
    EXPECT_THROW(ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora), EAbort);
    EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!");
    EXPECT_FALSE(impressora->Aberto());
    EXPECT_EQ(situacao(3), "-/-");
    EXPECT_EQ(enviados.size(), 1);
    // A return laid out before the one that does not fit is not marked: its page never went out.
    host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 2");
    seleciona({2, 3});
    setup();
    EXPECT_THROW(ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora), EAbort);
    EXPECT_EQ(situacao(2), "-/-");
    EXPECT_EQ(enviados.size(), 1);

    // 250 characters (joined with one blank) on three lines of 122, 122 and 7 characters.
    host("DELETE FROM NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_ITEM >= 310");
    seleciona({3});
    setup();
    ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora);
    const QString juntado = texto250.left(100) + QLatin1Char(' ') + texto250.mid(100);
    EXPECT_EQ(linha(1, 33).mid(15), juntado.left(122));
    EXPECT_EQ(linha(1, 34).mid(15), juntado.mid(122, 122));
    EXPECT_EQ(linha(1, 35).mid(15), juntado.mid(244));
}

TEST_F(NotaDevolucaoTest, SevenReferencedNotesAPropertyAndACustomerAbroad)
{
    for (int k = 0; k < 7; ++k) {
        saida(810 + k, 6000 + k, 4);
        if (k == 0)
            devolucao(4, 400, 4, QString(), 10, QString(), false);
        referencia(4, 810 + k);
    }
    item(401, 4, 810, 1, 1, 1, 1);
    saida(820, 7000, 4, 12);
    devolucao(5, 500, 4, QString(), 12);
    referencia(5, 820);
    item(501, 5, 820, 1, 1, 1, 1);
    seleciona({4, 5});
    setup();
    ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora);
    ASSERT_EQ(impressora->PageCount(), 2);
    // The heading and the first five notes; the sixth and seventh do not fit.
    EXPECT_EQ(linha(1, 55).trimmed(), "ENTRADA DEVOLUCAO REFERENTE A:");
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(linha(1, 56 + k).trimmed(), QStringLiteral("NOTA FISCAL Nro. %1 EMITIDA EM: 01/12/2026").arg(6000 + k));
    EXPECT_EQ(linha(1, 61).trimmed(), "");
    // No carrier: "O PROPRIO".
    EXPECT_EQ(linha(1, 48).mid(4, 9), "O PROPRIO");
    // Abroad: no tax number digits, no CEP, UF or state registration.
    EXPECT_EQ(linha(2, 11).mid(91, 14).trimmed(), "..-");
    EXPECT_EQ(linha(2, 13).mid(80).trimmed(), "11/12/2026");
    EXPECT_EQ(linha(2, 15).mid(60, 40).trimmed(), "");
    EXPECT_EQ(linha(2, 22).mid(77, 3), "041") << "the rule of the destination abroad";

    // A rural property chosen on the screen: its address and producer registration for every
    // return; an empty field prints "0".
    host("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, CIDADE, CEP, UF, INSCRICAO_PRODUTOR) "
         "VALUES (77, 'FAZENDA BOA VISTA', 'ARAGUAINA', '77800000', 'TO', 'P123')");
    tela->propriedade_rural = 77;
    setup();
    ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora);
    for (int pg : {1, 2}) {
        EXPECT_EQ(linha(pg, 13).mid(4, 17), "FAZENDA BOA VISTA");
        EXPECT_EQ(linha(pg, 13).mid(80, 1), "0") << "no district";
        EXPECT_EQ(linha(pg, 13).mid(103, 8), "77800000");
        EXPECT_EQ(linha(pg, 15).mid(4, 9), "ARAGUAINA");
        EXPECT_EQ(linha(pg, 15).mid(82, 2), "TO");
        EXPECT_EQ(linha(pg, 15).mid(91, 4), "P123");
    }
}

TEST_F(NotaDevolucaoTest, PrintedAndCancelledReturnsPrintAgainWithoutWriteBackAndTheCounterOnlyRises)
{
    devolucaoCompleta();
    saida(830, 5030, 4);
    devolucao(6, 50, 4);                   // below the counter (100)
    devolucao(7, 700, 4, QStringLiteral("I"));
    devolucao(8, 800, 4, QStringLiteral("C"));
    for (int id : {6, 7, 8}) {
        referencia(id, 830);
        item(id * 100 + 1, id, 830, 1, 1, 1, 1);
    }
    seleciona({6, 7, 8});
    setup();
    ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora);
    EXPECT_EQ(impressora->PageCount(), 3);
    EXPECT_EQ(situacao(6), "I/50");
    EXPECT_EQ(situacao(7), "I/-");
    EXPECT_EQ(situacao(8), "C/-");
    EXPECT_EQ(sequencia(4), "100") << "a lower number leaves the counter as it was";

    // A preview closed without printing marks nothing.
    seleciona({1});
    setup(true);
    modal->expectClose(mrCancel);
    ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora);
    EXPECT_EQ(situacao(1), "-/-");
    // A cancelled set-up prints and writes nothing.
    setup(false, mrCancel);
    ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora);
    EXPECT_FALSE(impressora->Aberto());
    EXPECT_EQ(situacao(1), "-/-");
    EXPECT_EQ(enviados.size(), 1);

    // Inside the caller's open transaction: written, neither committed nor rolled back.
    TDatabase *db = tela->Q_Devolucao->database();
    db->StartTransaction();
    setup();
    ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora);
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(situacao(1), "I/123");
    db->Rollback();
    EXPECT_EQ(situacao(1), "-/-");
}

TEST_F(NotaDevolucaoTest, AProductWithoutIcmsRuleIsRefusedByName)
{
    saida(840, 5040, 4);
    devolucao(9, 900, 4);
    referencia(9, 840);
    item(901, 9, 840, 1, 1, 1, 1);
    item(902, 9, 840, 3, 1, 1, 1);
    seleciona({9});
    setup();
    EXPECT_THROW(ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora), EAbort);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("O produto 103 - Costela da nota de entrada 900"))) << dialogs->lastText().toStdString();
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_EQ(situacao(9), "-/-");
}

TEST_F(NotaDevolucaoTest, EachReturnGoesToItsOwnCompanysFormAndOnlyPrintedOnesAreWritten)
{
    for (int e : {4, 5, 7}) {
        saida(850 + e, 5050 + e, e);
        devolucao(10 + e, 1000 + e, e);
        referencia(10 + e, 850 + e);
        item((10 + e) * 100 + 1, 10 + e, 850 + e, 1, 1, 1, 1);
    }
    // Masquedo: 4 Velquira (96 lines), 5 Pescoba (number on line 2), 7 its own (86 lines); one job each.
    seleciona({14, 15, 17});
    for (int k = 0; k < 3; ++k)
        setup();
    ex_impressao_nota_devolucao_masquedo(tela, impressora);
    ASSERT_EQ(enviados.size(), 3);
    EXPECT_EQ(paginas[0].section('\n', 2, 2).mid(119, 6), "001004") << "Velquira";
    EXPECT_EQ(paginas[1].section('\n', 1, 1).mid(119, 6), "001005") << "Pescoba";
    EXPECT_EQ(paginas[2].section('\n', 3, 3).mid(116, 6), "001007") << "Masquedo's own";
    EXPECT_EQ(linha(1, 4).mid(116, 6), "001007") << "Masquedo's own page holds company 7's return";
    EXPECT_EQ(situacao(14) + situacao(15) + situacao(17), "I/1004I/1005I/1007");

    // The continuous-form entry: 4 Velquira, any other Pescoba; a spooler failure at the second job
    // leaves its return unwritten and the run stopped.
    host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL");
    enviados.clear();
    paginas.clear();
    envios = 0;
    falhaNoEnvio = 2;
    setup();
    setup();
    EXPECT_THROW(ex_impressao_nota_devolucao_masquedo_continuo(tela, impressora), Exception);
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(paginas[0].section('\n', 2, 2).mid(119, 6), "001004") << "Velquira";
    EXPECT_EQ(situacao(14) + situacao(15) + situacao(17), "I/1004-/--/-");
    falhaNoEnvio = 0;
    setup();
    setup();
    ex_impressao_nota_devolucao_masquedo_continuo(tela, impressora);
    EXPECT_EQ(impressora->PageCount(), 2) << "companies 5 and 7 on the Pescoba form";
    EXPECT_EQ(linha(1, 2).mid(119, 6), "001005");
    EXPECT_EQ(linha(2, 2).mid(119, 6), "001007");
    EXPECT_EQ(situacao(15) + situacao(17), "I/1005I/1007");
}

TEST_F(NotaDevolucaoTest, TheOneSheetFormsOfCotrivaliaTolvemarsaAndPelvit)
{
    devolucaoCompleta();
    for (int k = 0; k < 6; ++k) {
        saida(860 + k, 8000 + k, 4);
        referencia(1, 860 + k);
    }
    seleciona({1});
    impressora->UsaGerenciadorImpr = false;
    setup();
    ImpressaoNotaDevolucaoCotrivalia(tela, impressora);
    EXPECT_TRUE(impressora->UsaGerenciadorImpr) << "through the print queue";
    EXPECT_EQ(linha(1, 4).mid(95, 2), "XX");
    EXPECT_EQ(linha(1, 4).mid(127, 6), "000123");
    EXPECT_EQ(linha(1, 22).left(5), "  101") << "a five-digit code";
    EXPECT_EQ(linha(1, 41).mid(84, 4), "0,00") << "no substitution figures";
    EXPECT_FALSE(impressora->PageText(1).contains(QStringLiteral("REFERENTE")));
    EXPECT_EQ(impressora->PageText(1).split('\n').size(), 50);

    host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL");
    setup();
    ImpressaoNotaDevolucaoTolvemarsa(tela, impressora);
    EXPECT_EQ(linha(1, 6).mid(112, 6), "000123");
    EXPECT_EQ(linha(1, 29).mid(11, 7), "    101");
    EXPECT_EQ(linha(1, 29).mid(72, 7), "    010");
    EXPECT_EQ(linha(1, 57).mid(82, 4), "0,00");
    EXPECT_EQ(linha(1, 72).mid(11).trimmed(), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(linha(1, 78).mid(11).trimmed(), "NOTA FISCAL Nro. 8004 EMITIDA EM: 01/12/2026") << "six of seven";
    EXPECT_EQ(impressora->PageText(1).split('\n').size(), 78);

    setup();
    ImpressaoNotaDevolucaoPelvit(tela, impressora);
    EXPECT_EQ(linha(1, 1).mid(126, 6), "000123");
    EXPECT_EQ(linha(1, 26).mid(10, 7), "    101");
    EXPECT_EQ(linha(1, 74).mid(11).trimmed(), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(linha(1, 81).mid(11).trimmed(), "NOTA FISCAL Nro. 8005 EMITIDA EM: 01/12/2026") << "all seven";
}

TEST_F(NotaDevolucaoTest, AWriteBackThatFailsLeavesItsReturnWithNothingWritten)
{
    for (int e : {4, 5}) {
        saida(850 + e, 5050 + e, e);
        devolucao(10 + e, 1000 + e, e);
        referencia(10 + e, 850 + e);
        item((10 + e) * 100 + 1, 10 + e, 850 + e, 1, 1, 1, 1);
    }
    // Another workstation holds company 5's return while its job goes to the printer: that
    // return's write-back fails after the bounded wait.
    TDatabase outra;
    outra.SetDatabaseName(QStringLiteral("outra_estacao"));
    outra.Params.Assign(database.connectionParams());
    outra.Open();
    database.takeRole(outra);
    TRDprint::Spooler() = [&](const QString &, const QString &, const QByteArray &d) {
        enviados << d;
        if (enviados.size() == 2) {
            outra.StartTransaction();
            outra.connection().execute(QStringLiteral("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = SITUACAO WHERE ID_DEVOLUCAO_CLIENTE = 15"), {});
        }
    };
    seleciona({14, 15});
    setup();
    setup();
    EXPECT_THROW(ex_impressao_nota_devolucao_masquedo(tela, impressora), Exception);
    outra.Rollback();
    EXPECT_EQ(enviados.size(), 2);
    EXPECT_EQ(situacao(14), "I/1004");
    EXPECT_EQ(sequencia(4), "1004");
    EXPECT_EQ(situacao(15), "-/-");
    EXPECT_EQ(sequencia(5), "100") << "nothing of the failing return is written";
}

// The places of one form's page map, each as the map gives it (line, column).
struct Mapa {
    const char *nome;
    void (*imprime)(void *, TRDprint *);
    int empresa;
    Pos marca, numero, natureza, operacao, cliente, documento, emissao, endereco, bairro, cep, entrada, cidade, fone, uf, inscricao, hora;
    int item;  // first item line
    int cCod, cDesc, cQtd, cClas, cCst, cUn, cPeso, cUnit, cTotal, cAliq;
    bool codigo5;
    int cDescDesconto, cValorDesconto, cAdicional;
    int linhaTotais1, linhaTotais2;
    std::array<int, 5> tCol1, tCol2;
    bool substituicaoZero;
    Pos transp, tipoFrete, placa, cgcTransp, endTransp, cidTransp, ufTransp, ieTransp, volumes, especie, bruto, liquido;
    int linhaReferencias, cReferencias;
    Pos numeroInferior;
};

// The operation and customer block of the fixture's customer 10 at the places of a page map.
template <class M, class Em>
void clienteEsperado(const M &m, Em em)
{
    em(m.natureza, "DEVOLUCAO DE VENDA");
    em(m.operacao, "1202");
    em(m.cliente, "1010 - ACOUGUE TESTE");
    em(m.documento, "12.345.678/0001-95");  // 'J': 99.999.999/9999-99
    em(m.emissao, "10/12/2026");
    em(m.endereco, "RUA A 10");
    em(m.bairro, "CENTRO");
    em(m.cep, "77000000");
    em(m.entrada, "11/12/2026");
    em(m.cidade, "PALMAS");
    em(m.fone, "6332150000");
    em(m.uf, "TO");
    em(m.inscricao, "290000000");
}

// The page of return 1 (devolucaoCompleta) on a form, each fixture value at its place and format.
// With `extras` more rows of product 101 (1 unit, 1 kg at 1,00) after its first one.
QString paginaEsperada(const Mapa &m, const QString &hora, int extras = 0)
{
    Pagina p;
    auto em = [&p](Pos pos, const QString &t) {
        if (pos.linha)
            p.em(pos.linha, pos.coluna, t);
    };
    em(m.marca, "XX");
    em(m.numero, "000123");
    clienteEsperado(m, em);
    em(m.hora, hora);
    // Product rows: code, description, quantity or classification, CST, unit, weight, unit value,
    // total, rate; then the two discounts ('ES' left out), one empty line and the observations.
    const QString codigos[2] = {m.codigo5 ? "  101" : "    101", m.codigo5 ? "  102" : "    102"};
    const QString desc[2] = {"DIANTEIRO BOVINO", "TRASEIRO BOVINO"};
    const QString qtd[2] = {"    010", "    003"};
    const QString un[2] = {"KG", "CX"};
    const QString peso[2] = {"250,500", " 30,000"};
    const QString unit[2] = {"      4,50", "     20,00"};
    const QString total[2] = {"  1.127,25", "     60,00"};
    auto produto = [&](int l, int k) {
        p.em(l, m.cCod, codigos[k]);
        p.em(l, m.cDesc, desc[k]);
        if (m.cQtd)
            p.em(l, m.cQtd, qtd[k]);
        p.em(l, m.cCst, "000");
        p.em(l, m.cUn, un[k]);
        p.em(l, m.cPeso, peso[k]);
        p.em(l, m.cUnit, unit[k]);
        p.em(l, m.cTotal, total[k]);
        p.em(l, m.cAliq, "12,0");
    };
    produto(m.item, 0);
    for (int k = 1; k <= extras; ++k) {
        const int l = m.item + k;
        p.em(l, m.cCod, codigos[0]);
        p.em(l, m.cDesc, desc[0]);
        if (m.cQtd)
            p.em(l, m.cQtd, "    001");
        p.em(l, m.cCst, "000");
        p.em(l, m.cUn, "KG");
        p.em(l, m.cPeso, "  1,000");
        p.em(l, m.cUnit, "      1,00");
        p.em(l, m.cTotal, "      1,00");  // 1 kg x 1,00
        p.em(l, m.cAliq, "12,0");
    }
    const int l = m.item + extras;
    produto(l + 1, 1);
    p.em(l + 2, m.cDescDesconto, "DESCONTO PROMOCIONAL.....:  5.00%");
    p.em(l + 2, m.cValorDesconto, "     12,50");
    p.em(l + 3, m.cDescDesconto, "DESCONTO CONCEDIDO.......:  2.00%");
    p.em(l + 5, m.cAdicional, "DEVOLUCAO POR AVARIA NO TRANSPORTE");
    const QString t1[5] = {"1.000,00", "120,00", m.substituicaoZero ? "0,00" : "200,00", m.substituicaoZero ? "0,00" : "24,00", "1.234,50"};
    const QString t2[5] = {"50,00", "0,00", "15,50", "30,00", "1.300,00"};
    for (size_t k = 0; k < 5; ++k) {
        p.em(m.linhaTotais1, m.tCol1[k], t1[k]);
        p.em(m.linhaTotais2, m.tCol2[k], t2[k]);
    }
    em(m.transp, "TRANSPORTES RAPIDO");
    em(m.tipoFrete, "1");
    em(m.placa, "ABC1234");
    em(m.cgcTransp, "11222333000181");
    em(m.endTransp, "AV B 200");
    em(m.cidTransp, "GURUPI");
    em(m.ufTransp, "TO");
    em(m.ieTransp, "2911");
    em(m.volumes, QString::number(13 + extras));  // 10 + 3 returned, and one each extra row
    em(m.especie, "CAIXAS");
    em(m.bruto, "1.234,500");
    em(m.liquido, "1.200,000");
    if (m.linhaReferencias) {
        p.em(m.linhaReferencias, m.cReferencias, "ENTRADA DEVOLUCAO REFERENTE A:");
        p.em(m.linhaReferencias + 1, m.cReferencias, "NOTA FISCAL Nro. 5001 EMITIDA EM: 01/12/2026");
    }
    em(m.numeroInferior, "000123");
    return p.texto();
}

TEST_F(NotaDevolucaoTest, EveryOneSheetFormPlacesTheReturnAsItsPageMapSays)
{
    const Mapa mapas[] = {
        {"Pescoba", ImpressaoNotaDevolucaoMasquedoPescoba, 5, {2, 85}, {2, 120}, {7, 5}, {7, 47}, {10, 5}, {11, 88}, {11, 123}, {12, 5}, {13, 81},
         {13, 103}, {13, 123}, {14, 5}, {15, 61}, {15, 81}, {15, 92}, {15, 123}, 21, 6, 16, 72, 0, 83, 87, 91, 100, 118, 133, false, 16, 122, 16, 39,
         41, {21, 46, 75, 101, 126}, {21, 46, 75, 101, 126}, true, {44, 5}, {45, 89}, {45, 91}, {45, 120}, {46, 5}, {47, 74}, {47, 102}, {47, 120},
         {48, 11}, {48, 32}, {49, 100}, {49, 120}, 51, 5, {66, 118}},
        {"Masquedo", ImpressaoNotaDevolucaoMasquedo, 7, {6, 116}, {4, 117}, {12, 1}, {12, 51}, {16, 1}, {16, 96}, {16, 140}, {19, 1}, {19, 83},
         {19, 112}, {19, 140}, {21, 1}, {21, 61}, {21, 89}, {21, 96}, {21, 140}, 33, 1, 11, 60, 69, 76, 84, 97, 113, 135, 148, false, 11, 135, 11,
         56, 59, {19, 50, 85, 115, 145}, {19, 54, 85, 115, 145}, false, {63, 2}, {63, 95}, {63, 100}, {63, 126}, {65, 2}, {65, 90}, {65, 120},
         {65, 126}, {68, 11}, {68, 20}, {68, 120}, {68, 146}, 72, 2, {0, 0}},
        {"Cotrivalia", ImpressaoNotaDevolucaoCotrivalia, 4, {4, 96}, {4, 128}, {9, 1}, {9, 52}, {12, 1}, {12, 96}, {12, 138}, {14, 1}, {14, 83},
         {14, 111}, {14, 138}, {16, 1}, {16, 68}, {16, 89}, {16, 96}, {0, 0}, 22, 1, 9, 0, 76, 84, 93, 97, 108, 127, 145, true, 11, 135, 11, 41,
         43, {19, 50, 85, 115, 140}, {19, 54, 85, 115, 140}, true, {46, 2}, {46, 73}, {46, 79}, {46, 105}, {48, 2}, {48, 70}, {48, 97}, {48, 105},
         {50, 11}, {50, 20}, {50, 105}, {50, 138}, 0, 0, {0, 0}},
        {"Tolvemarsa", ImpressaoNotaDevolucaoTolvemarsa, 4, {0, 0}, {6, 113}, {14, 12}, {14, 56}, {18, 12}, {18, 101}, {18, 140}, {20, 12},
         {20, 83}, {20, 112}, {20, 140}, {23, 12}, {23, 65}, {23, 91}, {23, 98}, {0, 0}, 29, 12, 22, 73, 0, 85, 91, 96, 109, 133, 147, false, 22,
         133, 22, 57, 59, {23, 52, 83, 111, 141}, {23, 52, 83, 111, 141}, true, {63, 12}, {63, 93}, {63, 100}, {63, 126}, {65, 12}, {65, 85},
         {65, 118}, {65, 124}, {68, 15}, {68, 38}, {68, 120}, {68, 141}, 72, 12, {0, 0}},
        {"Pelvit", ImpressaoNotaDevolucaoPelvit, 4, {0, 0}, {1, 127}, {11, 12}, {11, 59}, {15, 12}, {15, 114}, {15, 149}, {17, 12}, {17, 89},
         {17, 121}, {17, 149}, {20, 12}, {20, 66}, {20, 98}, {20, 106}, {0, 0}, 26, 11, 21, 79, 0, 91, 99, 109, 124, 145, 157, false, 20, 133, 22,
         58, 61, {23, 52, 83, 111, 141}, {23, 52, 83, 111, 141}, true, {65, 12}, {65, 102}, {65, 107}, {65, 133}, {67, 12}, {67, 87}, {67, 128},
         {67, 133}, {70, 15}, {70, 28}, {70, 120}, {70, 141}, 74, 12, {0, 0}},
    };
    bool primeiro = true;
    for (const Mapa &m : mapas) {
        SCOPED_TRACE(m.nome);
        if (primeiro)
            devolucaoCompleta(m.empresa);
        primeiro = false;
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = %1 WHERE SEQUENCIAL_NOTA_SAIDA = 801").arg(m.empresa));
        host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL");
        seleciona({1});
        setup();
        m.imprime(tela, impressora);
        ASSERT_EQ(impressora->PageCount(), 1);
        const QString hora = m.hora.linha ? linha(1, m.hora.linha).mid(m.hora.coluna - 1, 8) : QString();
        EXPECT_EQ(impressora->PageText(1), paginaEsperada(m, hora));
        EXPECT_EQ(situacao(1), "I/123");
    }
    // At the capacity: the two products, the discounts and the observation line take five counted
    // lines; the extra rows fill the rest (20 or Cotrivalia's 13).
    for (const Mapa &m : mapas) {
        SCOPED_TRACE(m.nome);
        const int extras = (m.imprime == ImpressaoNotaDevolucaoCotrivalia ? 13 : 20) - 5;
        host("DELETE FROM NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_ITEM >= 110");
        for (int k = 0; k < extras; ++k)
            item(110 + k, 1, 801, 1, 1, 1, 1);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = %1 WHERE SEQUENCIAL_NOTA_SAIDA = 801").arg(m.empresa));
        host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL");
        setup();
        m.imprime(tela, impressora);
        ASSERT_EQ(impressora->PageCount(), 1);
        const QString hora = m.hora.linha ? linha(1, m.hora.linha).mid(m.hora.coluna - 1, 8) : QString();
        EXPECT_EQ(impressora->PageText(1), paginaEsperada(m, hora, extras));
        EXPECT_EQ(situacao(1), "I/123");
    }
}

TEST_F(NotaDevolucaoTest, EachFormHoldsItsCapacityAndRefusesTheLineBeyond)
{
    // Capacity - 1 products and one piece of additional data fit; a second piece is one too many.
    struct Caso {
        const char *nome;
        void (*imprime)(void *, TRDprint *);
        int capacidade, pedaco;
    };
    const Caso casos[] = {
        {"Velquira", ImpressaoNotaDevolucaoMasquedoVelquira, 20, 122},
        {"Pescoba", ImpressaoNotaDevolucaoMasquedoPescoba, 20, 122},
        {"Cotrivalia", ImpressaoNotaDevolucaoCotrivalia, 13, 141},
        {"Tolvemarsa", ImpressaoNotaDevolucaoTolvemarsa, 20, 133},
        {"Pelvit", ImpressaoNotaDevolucaoPelvit, 20, 133},
    };
    saida(870, 5070, 4);
    devolucao(20, 2000, 4);
    referencia(20, 870);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        host("DELETE FROM NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_ITEM >= 2000");
        for (int k = 0; k < c.capacidade - 1; ++k)
            item(2000 + k, 20, 870, 1, 1, 1, 1);
        seleciona({20});
        for (int extra : {0, 1}) {
            host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 20");
            host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET OBSERVACOES = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 920")
                     .arg(QString(c.pedaco + extra, QLatin1Char('B'))));
            setup();
            if (extra == 0) {
                c.imprime(tela, impressora);
                EXPECT_EQ(situacao(20), "I/2000");
            } else {
                EXPECT_THROW(c.imprime(tela, impressora), EAbort);
                EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!");
                EXPECT_EQ(situacao(20), "-/-");
                EXPECT_FALSE(impressora->Aberto());
            }
        }
    }
    // An empty selection prints and writes nothing.
    const int antes = int(enviados.size());
    seleciona({});
    setup();
    ImpressaoNotaDevolucaoMasquedoVelquira(tela, impressora);
    EXPECT_EQ(int(enviados.size()), antes);
    EXPECT_FALSE(impressora->Aberto());
}

TEST_F(NotaDevolucaoTest, AGatedFormAsksTheScreensPrintDialogAndPrintsNothingWithoutTheScreen)
{
    devolucaoCompleta();
    seleciona({1});
    layout::FormularioDevolucao gated = layout::FormularioDevolucaoMasquedoVelquira();
    gated.preparo = layout::Preparo::S4;
    // The screen's print dialog cancelled: nothing printed, nothing written.
    modal->expectClose(mrCancel);
    layout::ImprimeNotasDevolucao(tela, impressora, gated);
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_EQ(situacao(1), "-/-");
    // Confirmed: printed without the component's own set-up dialog.
    modal->expectClose(mrOk);
    layout::ImprimeNotasDevolucao(tela, impressora, gated);
    EXPECT_EQ(enviados.size(), 1);
    EXPECT_EQ(situacao(1), "I/123");
    // No screen open: nothing.
    host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL");
    TF_Devolucao_Nota_Saida *aberta = F_Devolucao_Nota_Saida;
    F_Devolucao_Nota_Saida = nullptr;
    layout::ImprimeNotasDevolucao(tela, impressora, gated);
    F_Devolucao_Nota_Saida = aberta;
    EXPECT_EQ(enviados.size(), 1);
    EXPECT_EQ(situacao(1), "-/-");
}

TEST_F(NotaDevolucaoTest, TheReferencedNotesAndAdditionalDataOfPescobaAndMasquedosOwnPage)
{
    // Ten referenced notes of company 7 and 300 characters of additional data; a natural person's
    // eleven characters and a number of seven digits.
    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'F', CGC = 'ABCDEFGHIJK' WHERE CODIGO_CLIENTE = 10");
    const QString obs = QString(141, QLatin1Char('A')) + QString(141, QLatin1Char('B')) + QString(18, QLatin1Char('C'));
    for (int k = 0; k < 10; ++k) {
        saida(880 + k, 9000 + k, 7);
        if (k == 0)
            devolucao(30, 1234567, 7, QString(), 10, obs);
        referencia(30, 880 + k);
    }
    item(3001, 30, 880, 1, 1, 1, 1);
    seleciona({30});
    setup();
    ImpressaoNotaDevolucaoMasquedoPescoba(tela, impressora);
    EXPECT_EQ(linha(1, 2).mid(119, 7), "1234567");
    EXPECT_EQ(linha(1, 11).mid(87, 14), "ABC.DEF.GHI-JK");
    EXPECT_EQ(linha(1, 51).mid(4).trimmed(), "ENTRADA DEVOLUCAO REFERENTE A:");
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(linha(1, 52 + k).mid(4).trimmed(), QStringLiteral("NOTA FISCAL Nro. %1 EMITIDA EM: 01/12/2026").arg(9000 + k));
    EXPECT_FALSE(impressora->PageText(1).contains(QStringLiteral("9009"))) << "the tenth does not fit";

    host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL");
    setup();
    ImpressaoNotaDevolucaoMasquedo(tela, impressora);
    EXPECT_EQ(linha(1, 4).mid(116, 7), "1234567");
    EXPECT_EQ(linha(1, 16).mid(95, 14), "ABC.DEF.GHI-JK");
    // One product on line 33, one empty line, then pieces of 141, 141 and 18 at column 11.
    EXPECT_EQ(linha(1, 35).mid(10), QString(141, QLatin1Char('A')));
    EXPECT_EQ(linha(1, 36).mid(10), QString(141, QLatin1Char('B')));
    EXPECT_EQ(linha(1, 37).mid(10), QString(18, QLatin1Char('C')));
    EXPECT_EQ(linha(1, 72).mid(1).trimmed(), "ENTRADA DEVOLUCAO REFERENTE A:");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(linha(1, 73 + k).mid(1).trimmed(), QStringLiteral("NOTA FISCAL Nro. %1 EMITIDA EM: 01/12/2026").arg(9000 + k));
    EXPECT_EQ(linha(1, 79).trimmed(), "");
    EXPECT_EQ(situacao(30), "I/1234567");
}

}  // namespace

namespace {

// Vantrelo's form and its company-6 form: the places of their page maps (line, column), each as the
// map gives it, so that the expected sheets are built here and not taken from the layouts.
struct MapaVantrelo {
    bool quimica;
    Pos marca, numero, natureza, operacao, cliente, documento, emissao, endereco, bairro, cep, entrada, cidade, fone, uf, inscricao;
    int cCod, cDesc, cPeso, cCst, cUn, cQtd, cUnit, cTotal, cAliq, cAliqIpi, cValorIpi;
    int retomada;      // the line of the brought-forward line on a later sheet
    int legal;         // the line of the authorisation text of a sheet that goes on
    Pos transp, tipoFrete, placa, cgc, endTransp, cidTransp, ufTransp, ieTransp, volumes, especie, marcaVolumes, bruto, liquido;
    std::vector<std::pair<Pos, int>> estrelas;  // the transport and volume fills: place, asterisks
    Pos folha, numeroInferior;
};

const MapaVantrelo kVantrelo{false, {4, 123}, {4, 144}, {9, 2}, {9, 49}, {12, 2}, {12, 104}, {12, 148}, {14, 4}, {14, 90}, {14, 124}, {14, 148},
                             {16, 4}, {16, 66}, {16, 95}, {16, 106},
                             2, 12, 55, 75, 81, 87, 100, 120, 136, 0, 0,
                             21, 36,
                             {44, 2}, {44, 98}, {44, 102}, {44, 128}, {46, 2}, {46, 82}, {46, 120}, {46, 128}, {48, 12}, {48, 20}, {48, 50},
                             {48, 96}, {48, 118},
                             {{{44, 2}, 16}, {{44, 98}, 2}, {{44, 102}, 8}, {{44, 128}, 8}, {{46, 2}, 16}, {{46, 82}, 16}, {{46, 120}, 3},
                              {{46, 128}, 9}, {{48, 12}, 3}, {{48, 20}, 5}, {{48, 116}, 7}, {{48, 142}, 7}},
                             {56, 2}, {62, 144}};
const MapaVantrelo kVantreloQuimica{true, {4, 108}, {4, 144}, {9, 5}, {9, 50}, {12, 5}, {12, 105}, {12, 148}, {14, 5}, {14, 90}, {14, 124}, {14, 148},
                                    {16, 5}, {16, 66}, {16, 96}, {16, 106},
                                    6, 22, 0, 67, 75, 82, 97, 112, 135, 142, 150,
                                    20, 37,
                                    {44, 4}, {44, 100}, {44, 104}, {44, 128}, {46, 4}, {46, 84}, {46, 122}, {46, 128}, {48, 12}, {48, 21}, {48, 52},
                                    {}, {},
                                    {{{44, 4}, 16}, {{44, 100}, 2}, {{44, 104}, 8}, {{44, 128}, 8}, {{46, 4}, 16}, {{46, 84}, 16}, {{46, 122}, 3},
                                     {{46, 128}, 9}, {{48, 12}, 3}, {{48, 22}, 5}, {{48, 118}, 7}, {{48, 144}, 7}},
                                    {56, 3}, {62, 142}};

class NotaDevolucaoVantreloTest : public NotaDevolucaoTest {
protected:
    void SetUp() override
    {
        NotaDevolucaoTest::SetUp();
        sys::setSetting(QStringLiteral("vantrelo/marca_volumes"), QStringLiteral("VANTRELO"));
        host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF) VALUES (6, 'Vantrelo Quimica', '11.222.333/0006-00', 'TO')");
        host("UPDATE NOVRA_VEN.PRODUTO SET ALIQUOTA_IPI = 5 WHERE SEQUENCIAL_PRODUTO = 2");
    }
    // Return `id` of `empresa` (entry note `numero`) with `n` rows of product 102 (1 box at `unit`).
    void devolucaoDeLinhas(int id, int numero, int empresa, int n, double unit = 10)
    {
        saida(600 + id, 5000 + id, empresa);
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_IPI = 0.5 WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(600 + id));
        devolucao(id, numero, empresa);
        referencia(id, 600 + id);
        for (int k = 0; k < n; ++k)
            item(id * 100 + k, id, 600 + id, 2, 1, 1, unit);
    }
    // The header block of return `id`, printed on every sheet.
    static void cabecalho(Pagina &p, const MapaVantrelo &m, const QString &numero)
    {
        auto em = [&p](Pos pos, const QString &t) { p.em(pos.linha, pos.coluna, t); };
        em(m.marca, "XX");
        em(m.numero, numero);                        // NOTA_ENTRADA "000000"
        clienteEsperado(m, em);
    }
    // One row of product 102: 1 box, 1 kg, at `unit`; ICMS 12, IPI 5 and 0,50 on the company-6 form.
    static void linhaProduto(Pagina &p, const MapaVantrelo &m, int l, double unit)
    {
        const QString v = QString::number(unit, 'f', 2).replace('.', ',');
        p.em(l, m.cCod, "    102");                    // "#######" right 7
        p.em(l, m.cDesc, "TRASEIRO BOVINO");
        if (m.cPeso)
            p.em(l, m.cPeso, "       1,000");          // "#,###,###.000" right 12
        p.em(l, m.cCst, "000");
        p.em(l, m.cUn, "CX");
        p.em(l, m.cQtd, "    001");                    // "00#.###" right 7
        p.em(l, m.cUnit, v.rightJustified(10));        // "###,###,##0.00" right 10
        p.em(l, m.cTotal, v.rightJustified(10));       // 1 box x unit
        p.em(l, m.cAliq, m.quimica ? "12" : "12,0");    // "#0" or "#0.0"
        if (m.cAliqIpi) {
            p.em(l, m.cAliqIpi, "5");                  // "#0"
            p.em(l, m.cValorIpi, "0,50");              // "###,###,##0.00"
        }
    }
    // The foot of a sheet that goes on: legal text, asterisk fills, folio and number.
    static void rodape(Pagina &p, const MapaVantrelo &m, int folha, int folhas, const QString &numero)
    {
        p.em(m.legal, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        for (int l : {39, 41})
            for (int c : {12, 44, 80, 110, 138})
                p.em(l, c, "******");
        for (const auto &e : m.estrelas)
            p.em(e.first.linha, e.first.coluna, QString(e.second, QLatin1Char('*')));
        p.em(m.folha.linha, m.folha.coluna, QStringLiteral("Folha %1 / %2 - Continua...").arg(folha, 2, 10, QLatin1Char('0')).arg(folhas, 2, 10, QLatin1Char('0')));
        p.em(m.numeroInferior.linha, m.numeroInferior.coluna, numero);
    }
    // The last sheet's totals, carrier, volumes, referenced note, folio (more than one sheet) and number.
    static void final(Pagina &p, const MapaVantrelo &m, int folhas, int volumes, int notaSaida, const QString &numero)
    {
        auto em = [&p](Pos pos, const QString &t) {
            if (pos.linha)
                p.em(pos.linha, pos.coluna, t);
        };
        const std::array<const char *, 5> t1{"1.000,00", "120,00", "0,00", "0,00", "1.234,50"};   // base, ICMS, no substitution, products
        const std::array<const char *, 5> t2{"50,00", "0,00", "15,50", "30,00", "1.300,00"};     // freight, insurance, expenses, IPI, total
        const std::array<int, 5> col{12, 44, 80, 110, 138};
        for (size_t k = 0; k < 5; ++k) {
            p.em(39, col[k], t1[k]);
            p.em(41, col[k], t2[k]);
        }
        em(m.transp, "TRANSPORTES RAPIDO");
        em(m.tipoFrete, "1");
        em(m.placa, "ABC1234");
        em(m.cgc, "11222333000181");
        em(m.endTransp, "AV B 200");
        em(m.cidTransp, "GURUPI");
        em(m.ufTransp, "TO");
        em(m.ieTransp, "2911");
        em(m.volumes, QString::number(volumes));
        em(m.especie, "CAIXAS");
        em(m.marcaVolumes, "VANTRELO");              // the setting
        em(m.bruto, "1.234,500");                    // "#,##0.000" right 9
        em(m.liquido, "1.200,000");
        p.em(53, 23, "ENTRADA DEVOLUCAO REFERENTE A:");
        p.em(54, 23, QStringLiteral("NOTA FISCAL Nro. %1 EMITIDA EM: 01/12/2026").arg(notaSaida));
        if (folhas > 1)
            p.em(m.folha.linha, m.folha.coluna, QStringLiteral("Folha %1 / %1").arg(folhas, 2, 10, QLatin1Char('0')));
        p.em(m.numeroInferior.linha, m.numeroInferior.coluna, numero);
    }
    // The sheets of a return of `rows` rows of 10,00 (sheets of 14, then 13 after a brought-forward line).
    static std::vector<QString> folhasEsperadas(const MapaVantrelo &m, int rows, int notaSaida, const QString &numero)
    {
        const int folhas = (rows + 12) / 13;
        std::vector<QString> r;
        Pagina p;
        cabecalho(p, m, numero);
        int l = 19, naFolha = 0, folha = 0, marca = 0;
        double total = 0;
        for (int k = 0; k < rows; ++k) {
            ++l;
            if (folha > 0 && naFolha == 0) {
                p.em(l, 10, QStringLiteral("DE TRANSPORTE .....  ") + QString::number(total, 'f', 2).replace('.', ','));
                marca = 1;
                ++l;
            }
            linhaProduto(p, m, l, 10);
            total += 10;
            if (++naFolha == 14 - marca) {
                p.em(l + 1, 28, QStringLiteral("A TRANSPORTAR....    ") + QString::number(total, 'f', 2).replace('.', ','));
                rodape(p, m, ++folha, folhas, numero);
                r.push_back(p.texto());
                p = Pagina();
                cabecalho(p, m, numero);
                l = m.retomada - 1;
                naFolha = 0;
            }
        }
        final(p, m, folhas, rows, notaSaida, numero);
        r.push_back(p.texto());
        return r;
    }
    std::vector<QString> folhasImpressas(int de, int ate) const
    {
        std::vector<QString> r;
        for (int k = de; k <= ate; ++k)
            r.push_back(impressora->PageText(k));
        return r;
    }
};

TEST_F(NotaDevolucaoVantreloTest, EachSheetOfVantreloAndItsCompany6FormAsThePageMapSays)
{
    // Rows: 13 one sheet; 14 all on the first, the second without rows; 26 as 14 and 12; 27 three sheets.
    struct Caso {
        const MapaVantrelo *mapa;
        int empresa, rows, folhas;
    };
    const Caso casos[] = {{&kVantrelo, 3, 13, 1}, {&kVantrelo, 3, 14, 2}, {&kVantrelo, 4, 26, 2}, {&kVantrelo, 5, 27, 3},
                          {&kVantreloQuimica, 6, 13, 1}, {&kVantreloQuimica, 6, 14, 2}, {&kVantreloQuimica, 6, 27, 3}};
    int id = 20;
    for (const Caso &c : casos) {
        ++id;
        devolucaoDeLinhas(id, 100 + id, c.empresa, c.rows);
        seleciona({id});
        modal->expectClose(mrOk);  // the screen's print dialog
        ex_impressao_nota_devolucao_vantrelo(tela, impressora);
        const std::string caso = QStringLiteral("%1 rows, company %2").arg(c.rows).arg(c.empresa).toStdString();
        ASSERT_EQ(impressora->PageCount(), c.folhas) << caso;
        const std::vector<QString> esperadas = folhasEsperadas(*c.mapa, c.rows, 5000 + id, QStringLiteral("000%1").arg(100 + id));
        ASSERT_EQ(esperadas.size(), size_t(c.folhas)) << caso;
        for (int k = 0; k < c.folhas; ++k)
            EXPECT_EQ(impressora->PageText(k + 1), esperadas[size_t(k)]) << caso << ", sheet " << k + 1;
        EXPECT_EQ(situacao(id), QStringLiteral("I/%1").arg(100 + id)) << caso;
    }
    // The brought-forward line of a second Vantrelo sheet on 21 and its first row on 22; on the
    // company-6 form on 20 and 21 (the 26-row and 27-row cases above hold them; spelled out here).
    EXPECT_EQ(folhasEsperadas(kVantrelo, 26, 0, QString())[1].section('\n', 20, 20).mid(9, 13), "DE TRANSPORTE");
    EXPECT_EQ(folhasEsperadas(kVantreloQuimica, 27, 0, QString())[1].section('\n', 19, 19).mid(9, 13), "DE TRANSPORTE");
}

TEST_F(NotaDevolucaoVantreloTest, RowsWithoutValueBringNothingForwardAndTwoReturnsKeepTheirOwnFolios)
{
    // 28 rows worth 0: no brought-forward line, so every sheet takes 14; the folios still count 13 a sheet.
    devolucaoDeLinhas(31, 310, 3, 28, 0);
    seleciona({31});
    modal->expectClose(mrOk);
    ImpressaoNotaDevolucaoVantrelo(tela, impressora);
    ASSERT_EQ(impressora->PageCount(), 3);
    EXPECT_EQ(linha(2, 21).mid(1, 7), "    102") << "no brought-forward line: the rows from line 21";
    EXPECT_EQ(linha(2, 34).mid(1, 7), "    102");
    EXPECT_EQ(linha(2, 35).mid(27), "A TRANSPORTAR....    0,00") << "14 rows on the second sheet too";
    EXPECT_EQ(linha(1, 56).mid(1), "Folha 01 / 03 - Continua...");
    EXPECT_EQ(linha(2, 56).mid(1), "Folha 02 / 03 - Continua...");
    EXPECT_EQ(linha(3, 56).left(14).mid(1), "Folha 03 / 03");
    EXPECT_FALSE(impressora->PageText(3).contains(QStringLiteral("DE TRANSPORTE")));

    // Two returns of two sheets in one call: each its own folios.
    devolucaoDeLinhas(32, 320, 3, 15);
    devolucaoDeLinhas(33, 330, 4, 20);
    seleciona({32, 33});
    modal->expectClose(mrOk);
    ImpressaoNotaDevolucaoVantrelo(tela, impressora);
    ASSERT_EQ(impressora->PageCount(), 4);
    std::vector<QString> esperadas = folhasEsperadas(kVantrelo, 15, 5032, QStringLiteral("000320"));
    const std::vector<QString> segunda = folhasEsperadas(kVantrelo, 20, 5033, QStringLiteral("000330"));
    esperadas.insert(esperadas.end(), segunda.begin(), segunda.end());
    EXPECT_EQ(folhasImpressas(1, 4), esperadas);
    EXPECT_EQ(linha(2, 56).mid(1, 13), "Folha 02 / 02");
    EXPECT_EQ(linha(3, 56).mid(1), "Folha 01 / 02 - Continua...");
    EXPECT_EQ(situacao(32) + situacao(33), "I/320I/330");
}

TEST_F(NotaDevolucaoVantreloTest, ThePrintDialogCancelledOpensNoJobAndWritesNothing)
{
    devolucaoDeLinhas(41, 410, 3, 2);
    devolucaoDeLinhas(42, 420, 6, 2);
    seleciona({41, 42});
    modal->expectClose(mrCancel);
    ex_impressao_nota_devolucao_vantrelo(tela, impressora);
    EXPECT_FALSE(impressora->Aberto());
    EXPECT_EQ(impressora->PageCount(), 0);
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_EQ(situacao(41) + situacao(42), "-/--/-");
    EXPECT_EQ(modal->pending(), 0) << "asked once for the whole selection";
}

TEST_F(NotaDevolucaoVantreloTest, EachReturnOnItsOwnCompanysFormWhateverTheScreensCurrentReturn)
{
    // Companies 6, 4, 5 and 3 in one selection, asked once: company 6 on the chemical form, the
    // others on Vantrelo's; one job each form.
    for (int e : {6, 4, 5, 3})
        devolucaoDeLinhas(50 + e, 500 + e, e, 1);
    seleciona({56, 54, 55, 53});
    modal->expectClose(mrOk);
    ex_impressao_nota_devolucao_vantrelo(tela, impressora);
    ASSERT_EQ(enviados.size(), 2);
    EXPECT_EQ(paginas[0].section('\n', 3, 3).mid(122, 2), "XX") << "Vantrelo's form first (return 53)";
    EXPECT_EQ(paginas[1].section('\n', 3, 3).mid(107, 2), "XX") << "the chemical form";
    EXPECT_EQ(impressora->PageCount(), 1);
    EXPECT_EQ(linha(1, 4).mid(143, 6), "000506");
    EXPECT_EQ(linha(1, 20).mid(141, 1), "5") << "the IPI rate";
    EXPECT_EQ(situacao(53) + situacao(54) + situacao(55) + situacao(56), "I/503I/504I/505I/506");
    // A return that refers to no outgoing note counts as company 0: Vantrelo's form.
    devolucao(57, 507, 6);
    seleciona({57});
    modal->expectClose(mrOk);
    ex_impressao_nota_devolucao_vantrelo(tela, impressora);
    EXPECT_EQ(linha(1, 4).mid(122, 2), "XX");
}

TEST_F(NotaDevolucaoVantreloTest, BodyObservationsSixNotesAndTheEntryNotesSituationGuard)
{
    // A body observation of 400 characters: three rows of 130, the last 10 left out; a piece with
    // two carriage returns takes three lines and counts once.
    const QString corpo = QString(130, QLatin1Char('A')) + QString(130, QLatin1Char('B')) + QString(130, QLatin1Char('C')) + QString(10, QLatin1Char('D'));
    devolucaoDeLinhas(61, 610, 3, 1);
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 661").arg(corpo));
    for (int k = 0; k < 5; ++k) {
        saida(670 + k, 7000 + k, 3);
        referencia(61, 670 + k);
    }
    host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :o WHERE SEQUENCIAL_NOTA_SAIDA = 670"),
         {{QStringLiteral("o"), QStringLiteral("UM\r\nDOIS\rTRES")}});
    seleciona({61});
    modal->expectClose(mrOk);
    ImpressaoNotaDevolucaoVantrelo(tela, impressora);
    EXPECT_EQ(linha(1, 20).mid(1, 7), "    102");
    EXPECT_EQ(linha(1, 21).mid(1), QString(130, QLatin1Char('A')));
    EXPECT_EQ(linha(1, 22).mid(1), QString(130, QLatin1Char('B')));
    EXPECT_EQ(linha(1, 23).mid(1), QString(130, QLatin1Char('C')));
    EXPECT_EQ(linha(1, 24).mid(1), "UM");
    EXPECT_EQ(linha(1, 25).mid(1), "DOIS");
    EXPECT_EQ(linha(1, 26).mid(1), "TRES");
    EXPECT_FALSE(impressora->PageText(1).contains(QStringLiteral("DDDDDDDDDD"))) << "characters after the 390th";
    // Six referenced notes: the heading and the first four.
    EXPECT_EQ(linha(1, 53).mid(22), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(linha(1, 54).mid(22), "NOTA FISCAL Nro. 5061 EMITIDA EM: 01/12/2026");
    EXPECT_EQ(linha(1, 57).mid(22), "NOTA FISCAL Nro. 7002 EMITIDA EM: 01/12/2026");
    EXPECT_EQ(linha(1, 58).trimmed(), "");
    EXPECT_EQ(situacao(61), "I/610");

    // Guarded by the entry note's situation: 'I' prints again and writes nothing although the
    // return is not 'I'; any other situation writes back each time.
    host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 61");
    host("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_ENTRADA = 961");
    modal->expectClose(mrOk);
    ImpressaoNotaDevolucaoVantrelo(tela, impressora);
    EXPECT_EQ(impressora->PageCount(), 1);
    EXPECT_EQ(situacao(61), "-/-");
    host("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 961");
    host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I', NUMERO_NOTA_ENTRADA = 1 WHERE ID_DEVOLUCAO_CLIENTE = 61");
    modal->expectClose(mrOk);
    ImpressaoNotaDevolucaoVantrelo(tela, impressora);
    EXPECT_EQ(situacao(61), "I/610");
}

// Brascorne and Dunkarvo: the items of the order (its billing description over the product's), the
// reverse operation of the ICMS rule, the SUFRAMA line, the same rows on every sheet.
class NotaDevolucaoPedidoTest : public NotaDevolucaoTest {
protected:
    void SetUp() override
    {
        NotaDevolucaoTest::SetUp();
        host("INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, CODIGO_NATUREZA_REVERSA) VALUES ('S', 5102, 'VENDA', 1202)");
        host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = 5102");
        host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    }
    // Return `id` (entry note `numero`, company 3) of `n` rows of product 102 (1 box, 1 kg, at `unit`),
    // its outgoing note of an order that bills product 102 under its own description.
    void devolucaoDoPedido(int id, int numero, int n, double unit = 10, bool transportadora = true)
    {
        const int ns = 700 + id;
        saida(ns, 5000 + id, 3);
        host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (%1, 3, 1)").arg(ns));
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = %1 WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(ns));
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, DESCRICAO_FATURAMENTO) "
                            "VALUES (%1, %1, 2, 'TRASEIRO DO PEDIDO')")
                 .arg(ns));
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (%1, %2, 1)").arg(ns + 5000).arg(ns));
        devolucao(id, numero, 3, QString(), 10, QString(), transportadora);
        referencia(id, ns);
        for (int k = 0; k < n; ++k)
            item(id * 100 + k, id, ns, 2, 1, 1, unit);
    }
    static QString moeda(double v) { return QString::number(v, 'f', 2).replace('.', ','); }
    static QString milhar(double v)  // "###,###,##0.00" of the fixture's amounts
    {
        QString t = moeda(v);
        if (v >= 1000)
            t.insert(t.size() - 6, QLatin1Char('.'));
        return t;
    }
    // Brascorne's sheets of return `id` with `rows` rows of 10,00, built from its page map.
    static std::vector<QString> folhasBrascorne(int rows, int notaSaida, const QString &numero)
    {
        const int folhas = (rows + 10) / 11;
        std::vector<QString> r;
        Pagina p;
        auto cabecalho = [&p, &numero] {
            p.em(6, 61, "XX");
            p.em(6, 70, numero);
            p.em(11, 2, "DEVOLUCAO DE VENDA");
            p.em(11, 28, "1.202");                  // the first character, a full stop, the rest
            p.em(14, 2, "1010 - ACOUGUE TESTE");
            p.em(14, 53, "12.345.678/0001-95");
            p.em(14, 73, "10/12/2026");
            p.em(16, 2, "RUA A 10");
            p.em(16, 49, "CENTRO");
            p.em(16, 62, "77000000");
            p.em(16, 73, "11/12/2026");
            p.em(18, 2, "PALMAS");
            p.em(18, 38, "6332150000");
            p.em(18, 49, "TO");
            p.em(18, 53, "290000000");
        };
        auto canhoto = [&p, &numero] {
            p.em(69, 24, "1010 - ACOUGUE TESTE");
            p.em(69, 57, "   1300,00");              // VALOR_TOTAL "#0.00" right 10
            p.em(69, 71, numero);
        };
        const QString pontos(43, QLatin1Char('.'));
        cabecalho();
        int l = 24, naFolha = 0, folha = 0;
        double total = 0;
        for (int k = 0; k < rows; ++k) {
            ++l;
            if (folha > 0 && naFolha == 0) {
                p.em(l, 8, QStringLiteral("DE TRANSPORTE") + pontos);
                p.em(l, 65, milhar(total).rightJustified(10));
                ++l;
            }
            // The row's columns in the map's order; a later column overwrites an earlier one.
            p.em(l, 2, "  102");                       // "#####" right 5
            p.em(l, 8, "TRASEIRO DO PEDIDO");          // the order item's description
            p.em(l, 31, " 1202");                      // the reverse operation, '9999'
            p.em(l, 40, "000");
            p.em(l, 44, "CX");
            p.em(l, 45, "       1,000");              // the quantity of a box, "##,###.000" right 12
            p.em(l, 55, "    10,00");                  // right 9
            p.em(l, 65, "     10,00");                 // right 10
            p.em(l, 76, "12");                         // no SUFRAMA: the rate
            total += 10;
            if (++naFolha == 11 && k + 1 < rows) {
                p.em(l + 1, 8, QStringLiteral("A TRANSPORTAR") + pontos);
                p.em(l + 1, 66, milhar(total).rightJustified(9));
                p.em(37, 8, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
                const QString d(10, QLatin1Char('*')), v(20, QLatin1Char('*'));
                for (int c : {2, 20, 36, 50, 67}) {
                    p.em(47, c, d);
                    p.em(49, c, d);
                }
                p.em(52, 2, v), p.em(52, 53, d), p.em(52, 63, "**"), p.em(52, 67, d);
                p.em(54, 2, v), p.em(54, 44, v), p.em(54, 63, "**"), p.em(54, 67, d);
                p.em(56, 2, "**");
                for (int c : {15, 33, 44, 57, 71})
                    p.em(56, c, d);
                p.em(65, 13, QStringLiteral("Folha %1 / %2 - Continua...").arg(++folha, 2, 10, QLatin1Char('0')).arg(folhas, 2, 10, QLatin1Char('0')));
                canhoto();
                r.push_back(p.texto());
                p = Pagina();
                cabecalho();
                l = 24;
                naFolha = 0;
            }
        }
        p.em(47, 3, "  1.000,00"), p.em(47, 20, "    120,00"), p.em(47, 70, "  1.234,50");
        p.em(49, 3, "     50,00"), p.em(49, 36, "     15,50"), p.em(49, 50, "     30,00"), p.em(49, 70, "  1.300,00");
        p.em(52, 2, "TRANSPORTES RAPIDO"), p.em(52, 50, "1"), p.em(52, 53, "ABC1234"), p.em(52, 65, "11.222.333/0001-81");
        p.em(54, 2, "AV B 200"), p.em(54, 44, "GURUPI"), p.em(54, 63, "TO"), p.em(54, 66, "2911");
        p.em(56, 6, QString::number(rows)), p.em(56, 19, "CAIXAS"), p.em(56, 70, "   1200,00");  // no gross weight but for 'E'
        p.em(59, 2, "ENTRADA DEVOLUCAO REFERENTE A:");
        p.em(60, 2, QStringLiteral("NOTA FISCAL Nro. %1 EMITIDA EM: 01/12/2026").arg(notaSaida));
        if (folhas > 1)
            p.em(65, 13, QStringLiteral("Folha %1 / %1").arg(folhas, 2, 10, QLatin1Char('0')));
        canhoto();
        r.push_back(p.texto());
        return r;
    }
};

TEST_F(NotaDevolucaoPedidoTest, BrascorneSheetsAsThePageMapSays)
{
    // 11 rows one sheet; 12 as 11 and 1; 22 as 11 and 11 (no third); 23 three sheets, the second's
    // carried-forward line on line 37 under the authorisation text.
    int id = 70;
    for (int rows : {11, 12, 22, 23}) {
        ++id;
        devolucaoDoPedido(id, 100 + id, rows);
        seleciona({id});
        modal->expectClose(mrOk);  // the screen's print dialog
        setup();                   // then the component's set-up
        ex_impressao_nota_devolucao_brascorne(tela, impressora);
        const std::vector<QString> esperadas = folhasBrascorne(rows, 5000 + id, QStringLiteral("000%1").arg(100 + id));
        ASSERT_EQ(impressora->PageCount(), int(esperadas.size())) << rows << " rows";
        for (size_t k = 0; k < esperadas.size(); ++k)
            EXPECT_EQ(impressora->PageText(int(k) + 1), esperadas[k]) << rows << " rows, sheet " << k + 1;
        EXPECT_EQ(situacao(id), QStringLiteral("I/%1").arg(100 + id));
    }
    EXPECT_EQ(linha(2, 37).left(8), QStringLiteral("       E")) << "the authorisation text written after the carried line";
    EXPECT_EQ(linha(2, 37).mid(65, 9), "   220,00") << "the carried total stays beside it";
}

TEST_F(NotaDevolucaoPedidoTest, CarrierSufframaDiscountsAndObservationsOfBrascorne)
{
    // No carrier: the tax-number field as stored (empty), the run goes on.
    devolucaoDoPedido(81, 810, 2, 10, false);
    host("UPDATE NOVRA_FIN.CLIENTE SET SUFRAMA = '200123', DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2026', 'DD/MM/YYYY'), TIPO_PESSOA = 'E' "
         "WHERE CODIGO_CLIENTE = 10");
    desconto(81, 781, QStringLiteral("SF"), 7, 3);
    desconto(82, 781, QStringLiteral("PR"), 10, 2);
    desconto(83, 781, QStringLiteral("XX"), 5, 1);
    desconto(84, 781, QStringLiteral("ES"), 1, 1);
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = :o WHERE ID_ITEM_GRUPO_ICMS = 1",
         {{QStringLiteral("o"), QString(75, QLatin1Char('O'))}});
    seleciona({81});
    modal->expectClose(mrOk);
    setup();
    ImpressaoNotaDevolucaoBrascorne(tela, impressora);
    ASSERT_EQ(impressora->PageCount(), 1);
    EXPECT_EQ(linha(1, 52).mid(1, 9), "O PROPRIO");
    EXPECT_EQ(linha(1, 52).mid(64).trimmed(), "") << "no carrier: no tax number";
    // Type 'E': a zero tax number, "ISENTO", and the gross weight.
    EXPECT_EQ(linha(1, 14).mid(52, 18), "00.000.000/0000-00");
    EXPECT_EQ(linha(1, 18).mid(52), "ISENTO");
    EXPECT_EQ(linha(1, 56).mid(55, 10), "   1234,50");
    // A SUFRAMA customer: no rate on the products; the valid code's line after the discounts.
    EXPECT_EQ(linha(1, 25).mid(75).trimmed(), "");
    EXPECT_EQ(linha(1, 27).mid(7, 50).trimmed(), "DESCONTO DE 7.00% (Art. 84 do anexo I do RICMS)");
    EXPECT_EQ(linha(1, 27).mid(64, 10), "      3,00") << "a discount's value is its row's total";
    EXPECT_EQ(linha(1, 28).mid(7).trimmed().left(34), "DESCONTO PROMOCIONAL.....:  10.00%");
    EXPECT_EQ(linha(1, 29).mid(7).trimmed().left(5), "5.00%");
    EXPECT_EQ(linha(1, 30).mid(7).trimmed(), "Cod. Suframa: 200123");
    EXPECT_EQ(linha(1, 31).trimmed(), "");
    // The rule's observation (products 1.234,50 against the base 1.000,00), from line 62: 70 and 5.
    EXPECT_EQ(linha(1, 62).mid(1), QString(70, QLatin1Char('O')));
    EXPECT_EQ(linha(1, 63).mid(1), QString(5, QLatin1Char('O')));

    // An expired code: no SUFRAMA line; a carrier whose number has no digit prints it as stored.
    host("UPDATE NOVRA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TO_DATE('30/11/2026', 'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 10");
    host("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 981");
    host("UPDATE NOVRA_VEN.TRANSPORTADORA SET CGC = 'ISENTO' WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    modal->expectClose(mrOk);
    setup();
    ImpressaoNotaDevolucaoBrascorne(tela, impressora);
    EXPECT_EQ(linha(1, 30).trimmed(), "");
    EXPECT_EQ(linha(1, 52).mid(64), "ISENTO");

    // The print dialog cancelled: no job, no page, no write.
    host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL");
    const int antes = int(enviados.size());
    modal->expectClose(mrCancel);
    ImpressaoNotaDevolucaoBrascorne(tela, impressora);
    EXPECT_FALSE(impressora->Aberto());
    EXPECT_EQ(int(enviados.size()), antes);
    EXPECT_EQ(situacao(81), "-/-");
}

TEST_F(NotaDevolucaoPedidoTest, DunkarvoOpensInThePreviewAndWritesBackOnlyWhatWasSent)
{
    // 16 rows of 15 a sheet: 01 / 02 on line 89 of the first, 02 / 02 on the last.
    devolucaoDoPedido(91, 910, 16, 10, false);
    seleciona({91});
    impressora->OpcoesPreview.Preview = false;
    setup(true);
    modal->expectClose(mrCancel);  // the preview closed without printing
    ex_impressao_nota_devolucao_dunkarvo(tela, impressora);
    EXPECT_TRUE(impressora->OpcoesPreview.Preview);
    ASSERT_EQ(impressora->PageCount(), 2);
    EXPECT_EQ(situacao(91), "-/-");
    EXPECT_EQ(linha(1, 4).mid(154, 6), "000910");
    EXPECT_EQ(linha(1, 11).mid(61, 5), "1.202");
    EXPECT_EQ(linha(1, 32).left(5), "  102");
    EXPECT_EQ(linha(1, 32).mid(10, 18), "TRASEIRO DO PEDIDO");
    EXPECT_EQ(linha(1, 32).mid(68, 12), "       1,000") << "weight";
    EXPECT_EQ(linha(1, 32).mid(102, 12), "       1,000") << "quantity";
    EXPECT_EQ(linha(1, 46).left(5), "  102") << "the fifteenth row";
    EXPECT_EQ(linha(1, 47).mid(7, 13), "A TRANSPORTAR");
    EXPECT_EQ(linha(1, 47).mid(65, 9), "   150,00");
    EXPECT_EQ(linha(1, 60).mid(2, 10), "**********");
    EXPECT_EQ(linha(1, 89).mid(152), "01 / 02");
    EXPECT_EQ(linha(1, 90).mid(150), "000910");
    EXPECT_EQ(linha(2, 32).mid(7, 13), "DE TRANSPORTE");
    EXPECT_EQ(linha(2, 32).mid(64, 10), "    150,00");
    EXPECT_EQ(linha(2, 33).left(5), "  102");
    EXPECT_EQ(linha(2, 60).mid(2, 10), "  1.000,00");
    EXPECT_EQ(linha(2, 67).mid(1, 9), "O PROPRIO");
    EXPECT_EQ(linha(2, 89).mid(152), "02 / 02");
    // Printed from the preview: written back.
    setup(true);
    modal->expect([](TForm *f) {
        qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
        return mrCancel;
    });
    ex_impressao_nota_devolucao_dunkarvo(tela, impressora);
    EXPECT_EQ(situacao(91), "I/910");
}

// Masquedo's plants Sorvanta and Orlandil: sheets of 24 and 25 item lines, the last row kept with
// the additional data, companies 4 and 5 on their own plant forms.
struct MapaPlanta {
    Pos numero, marca, natureza, operacao, cliente, documento, emissao, endereco, bairro, cep, entrada, cidade, fone, uf, inscricao, hora;
    int primeira, capacidade;
    int cCod, cDesc, cQtd, cCst, cUn, cPeso, cUnit, cTotal, cAliq;
    int linhaTotais1, linhaTotais2;
    std::array<int, 5> tCol1, tCol2;
    Pos transp, tipoFrete, placa, cgc, endTransp, cidTransp, ufTransp, ieTransp, volumes, especie, bruto, liquido;
    int referencias;
    std::vector<std::pair<Pos, QString>> estrelas;
    Pos numeroPe, numeroFinal;
};

const MapaPlanta kSorvanta{{1, 147}, {3, 112}, {9, 2}, {9, 48}, {13, 3}, {13, 104}, {13, 150}, {16, 3}, {16, 90}, {16, 119}, {16, 150},
                           {19, 3}, {19, 66}, {19, 95}, {19, 103}, {19, 150},
                           28, 24,
                           1, 10, 53, 70, 75, 79, 88, 110, 132,
                           53, 56, {18, 45, 80, 110, 145}, {19, 45, 80, 110, 145},
                           {60, 3}, {60, 92}, {60, 98}, {60, 133}, {62, 3}, {62, 80}, {62, 119}, {62, 133}, {65, 11}, {65, 23}, {65, 117}, {65, 145},
                           68,
                           {{{53, 18}, "********"}, {{53, 45}, "********"}, {{53, 80}, "********"}, {{53, 110}, "********"}, {{53, 145}, "********"},
                            {{56, 19}, "********"}, {{56, 45}, "********"}, {{56, 80}, "********"}, {{56, 110}, "********"}, {{56, 145}, "********"},
                            {{60, 2}, "********"}, {{60, 92}, "*"}, {{60, 98}, "********"}, {{60, 133}, "********"},
                            {{62, 3}, "********"}, {{62, 80}, "********"}, {{62, 119}, "**"}, {{62, 133}, "********"},
                            {{65, 5}, "********"}, {{65, 23}, "********"}, {{65, 117}, "********"}, {{65, 145}, "********"}},
                           {81, 147}, {}};
const MapaPlanta kOrlandil{{3, 147}, {2, 115}, {9, 3}, {9, 55}, {12, 3}, {12, 104}, {12, 150}, {14, 3}, {14, 90}, {14, 119}, {14, 150},
                           {16, 3}, {16, 64}, {16, 93}, {16, 103}, {16, 150},
                           27, 25,
                           2, 14, 61, 79, 89, 100, 120, 140, 153,
                           52, 54, {19, 50, 85, 115, 145}, {19, 50, 85, 115, 145},
                           {58, 3}, {58, 99}, {58, 107}, {58, 133}, {60, 3}, {60, 96}, {60, 126}, {60, 133}, {62, 11}, {62, 23}, {62, 125}, {62, 149},
                           64,
                           {{{52, 19}, "********"}, {{52, 50}, "********"}, {{52, 85}, "********"}, {{52, 115}, "********"}, {{52, 145}, "********"},
                            {{54, 19}, "********"}, {{54, 50}, "********"}, {{54, 85}, "********"}, {{54, 115}, "********"}, {{54, 145}, "********"},
                            {{58, 3}, "********"}, {{58, 99}, "*"}, {{58, 107}, "********"}, {{58, 133}, "********"},
                            {{60, 3}, "********"}, {{60, 96}, "********"}, {{60, 126}, "**"}, {{60, 133}, "********"},
                            {{62, 11}, "*****"}, {{62, 23}, "*****"}, {{62, 125}, "********"}, {{62, 149}, "********"}},
                           {83, 147}, {69, 108}};

class NotaDevolucaoPlantaTest : public NotaDevolucaoTest {
protected:
    // Return `id` of `empresa` with `n` rows of product 102 (1 box, 1 kg, at 10,00).
    void devolucaoDeLinhas(int id, int numero, int empresa, int n, const QString &obs = QString())
    {
        saida(600 + id, 5000 + id, empresa);
        devolucao(id, numero, empresa, QString(), 10, obs);
        referencia(id, 600 + id);
        for (int k = 0; k < n; ++k)
            item(id * 100 + k, id, 600 + id, 2, 1, 1, 10);
    }
    // The sheets of a return of `rows` rows of 10,00 without additional data, built from the map.
    std::vector<QString> folhas(const MapaPlanta &m, int rows, int notaSaida, const QString &numero)
    {
        std::vector<QString> r;
        Pagina p;
        int folha = 1;
        auto cabecalho = [&] {
            auto em = [&p](Pos pos, const QString &t) { p.em(pos.linha, pos.coluna, t); };
            em(m.numero, numero);
            em(m.marca, "XX");
            clienteEsperado(m, em);
            em(m.hora, linha(folha, m.hora.linha).mid(m.hora.coluna - 1, 8));  // the server's time of day
            em(m.numeroPe, numero);
        };
        cabecalho();
        int l = m.primeira - 1, naFolha = 0;
        double total = 0;
        auto valor = [](double v) { return QString::number(v, 'f', 2).replace('.', ','); };
        for (int k = 0; k < rows; ++k) {
            ++l;
            if (++naFolha > m.capacidade) {
                for (const auto &e : m.estrelas)
                    p.em(e.first.linha, e.first.coluna, e.second);
                p.em(l, 10, QStringLiteral("A TRANSPORTAR....           ") + valor(total));
                r.push_back(p.texto());
                p = Pagina();
                ++folha;
                cabecalho();
                p.em(m.primeira, 10, QStringLiteral("DE TRANSPORTE....           ") + valor(total));
                l = m.primeira + 1;
                naFolha = 2;
            }
            p.em(l, m.cCod, "    102");
            p.em(l, m.cDesc, "TRASEIRO BOVINO");
            p.em(l, m.cQtd, "     001");      // "00#.###" right 8
            p.em(l, m.cCst, "000");
            p.em(l, m.cUn, "CX");
            p.em(l, m.cPeso, "     1,000");    // "#,###,###.000" right 10
            p.em(l, m.cUnit, "     10,00");
            p.em(l, m.cTotal, "     10,00");
            p.em(l, m.cAliq, "12,0");
            total += 10;
        }
        const std::array<const char *, 5> t1{"1.000,00", "120,00", "200,00", "24,00", "1.234,50"};
        const std::array<const char *, 5> t2{"50,00", "0,00", "15,50", "30,00", "1.300,00"};
        for (size_t k = 0; k < 5; ++k) {
            p.em(m.linhaTotais1, m.tCol1[k], t1[k]);
            p.em(m.linhaTotais2, m.tCol2[k], t2[k]);
        }
        auto em = [&p](Pos pos, const QString &t) {
            if (pos.linha)
                p.em(pos.linha, pos.coluna, t);
        };
        em(m.transp, "TRANSPORTES RAPIDO"), em(m.tipoFrete, "1"), em(m.placa, "ABC1234"), em(m.cgc, "11222333000181");
        em(m.endTransp, "AV B 200"), em(m.cidTransp, "GURUPI"), em(m.ufTransp, "TO"), em(m.ieTransp, "2911");
        em(m.volumes, QString::number(rows)), em(m.especie, "CAIXAS"), em(m.bruto, "1.234,500"), em(m.liquido, "1.200,000");
        p.em(m.referencias, 3, "ENTRADA DEVOLUCAO REFERENTE A:");
        p.em(m.referencias + 1, 3, QStringLiteral("NOTA FISCAL Nro. %1 EMITIDA EM: 01/12/2026").arg(notaSaida));
        em(m.numeroFinal, numero);
        r.push_back(p.texto());
        return r;
    }
};

TEST_F(NotaDevolucaoPlantaTest, SorvantaAndOrlandilSheetsAsThePageMapSays)
{
    // Sorvanta: 24 rows one sheet, 25 two; Orlandil: 25 one, 26 two (its carried line on line 52,
    // over the fill of its first totals row).
    struct Caso {
        const MapaPlanta *mapa;
        void (*exporta)(void *, void *);
        int rows;
    };
    const Caso casos[] = {{&kSorvanta, &ex_impressao_nota_devolucao_masquedo_sorvanta, 24},
                          {&kSorvanta, &ex_impressao_nota_devolucao_masquedo_sorvanta, 25},
                          {&kOrlandil, &ex_impressao_nota_devolucao_masquedo_orlandil, 25},
                          {&kOrlandil, &ex_impressao_nota_devolucao_masquedo_orlandil, 26}};
    int id = 100;
    for (const Caso &c : casos) {
        ++id;
        devolucaoDeLinhas(id, id, 3, c.rows);
        seleciona({id});
        setup();
        c.exporta(tela, impressora);
        const std::vector<QString> esperadas = folhas(*c.mapa, c.rows, 5000 + id, QStringLiteral("000%1").arg(id));
        ASSERT_EQ(impressora->PageCount(), int(esperadas.size())) << c.rows << " rows";
        for (size_t k = 0; k < esperadas.size(); ++k)
            EXPECT_EQ(impressora->PageText(int(k) + 1), esperadas[k]) << c.rows << " rows, sheet " << k + 1;
        EXPECT_EQ(situacao(id), QStringLiteral("I/%1").arg(id));
    }
    EXPECT_EQ(linha(1, 52).mid(9, 34), "A TRANSPORTAR....           250,00") << "Orlandil's carried total legible";
    EXPECT_EQ(linha(1, 52).mid(49, 8), "********");
}

TEST_F(NotaDevolucaoPlantaTest, TheLastRowGoesWithTheAdditionalDataAndNoPieceRunsOverTheTotals)
{
    // 20 rows and 600 characters (5 pieces of 141): 20 + 5 > 24, so the 20th row goes on with them.
    const QString obs = QString(600, QLatin1Char('X'));
    devolucaoDeLinhas(111, 111, 3, 20, obs);
    seleciona({111});
    setup();
    ImpressaoNotaDevolucaoMasquedoSorvanta(tela, impressora);
    ASSERT_EQ(impressora->PageCount(), 2);
    EXPECT_EQ(linha(1, 46).left(7), "    102") << "the 19th row";
    EXPECT_EQ(linha(1, 47).mid(9), "A TRANSPORTAR....           190,00");
    EXPECT_EQ(linha(1, 53).mid(17, 8), "********");
    EXPECT_EQ(linha(2, 28).mid(9), "DE TRANSPORTE....           190,00");
    EXPECT_EQ(linha(2, 29).left(7), "    102") << "the 20th row";
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(linha(2, 30 + k).mid(9), obs.mid(141 * k, 141)) << "piece " << k + 1;
    EXPECT_EQ(linha(2, 53).mid(17, 8), "1.000,00");

    // One row and 25 pieces: more than a sheet holds; the pieces that do not fit go on to a third
    // sheet instead of over the totals of line 53.
    const QString longa = QString(141 * 25, QLatin1Char('Y'));
    devolucaoDeLinhas(112, 112, 3, 1, longa);
    seleciona({112});
    setup();
    ImpressaoNotaDevolucaoMasquedoSorvanta(tela, impressora);
    ASSERT_EQ(impressora->PageCount(), 3);
    EXPECT_EQ(linha(1, 28).mid(9), "A TRANSPORTAR....           0,00") << "the row kept with its additional data";
    EXPECT_EQ(linha(2, 29).left(7), "    102");
    EXPECT_EQ(linha(2, 51).mid(9, 3), "YYY") << "piece 22 on the sheet's last item line";
    EXPECT_EQ(linha(2, 52).mid(9), "A TRANSPORTAR....           10,00");
    EXPECT_EQ(linha(2, 53).mid(17, 8), "********");
    EXPECT_EQ(linha(3, 28).mid(9), "DE TRANSPORTE....           10,00");
    for (int l : {29, 30, 31})
        EXPECT_EQ(linha(3, l).mid(9), QString(141, QLatin1Char('Y'))) << "line " << l;
    EXPECT_EQ(linha(3, 32).trimmed(), "");
    EXPECT_EQ(linha(3, 53).mid(17, 8), "1.000,00");
}

TEST_F(NotaDevolucaoPlantaTest, EachReturnOnItsOwnCompanysPlantFormAndTheReferencedNotes)
{
    for (int e : {6, 4, 5, 3})
        devolucaoDeLinhas(120 + e, 120 + e, e, 1);
    for (int k = 0; k < 9; ++k) {
        saida(680 + k, 8000 + k, 3);
        referencia(123, 680 + k);
    }
    seleciona({126, 124, 125, 123});
    setup();
    setup();
    setup();
    ex_impressao_nota_devolucao_masquedo_sorvanta(tela, impressora);
    ASSERT_EQ(enviados.size(), 3);
    // By the selection's order: 123 and 126 on Sorvanta's, 124 on Velquira's, 125 on Pescoba's.
    EXPECT_EQ(paginas[0].section('\n', 0, 0).mid(146, 6), "000123") << "Sorvanta";
    EXPECT_EQ(paginas[1].section('\n', 2, 2).mid(119, 6), "000124") << "Velquira";
    EXPECT_EQ(paginas[2].section('\n', 1, 1).mid(119, 6), "000125") << "Pescoba";
    EXPECT_EQ(situacao(123) + situacao(124) + situacao(125) + situacao(126), "I/123I/124I/125I/126");
    // Ten referenced notes: nine on Sorvanta (69 to 77), all ten on Orlandil (65 to 74).
    seleciona({123});
    setup();
    ImpressaoNotaDevolucaoMasquedoSorvanta(tela, impressora);
    EXPECT_EQ(linha(1, 77).mid(2), "NOTA FISCAL Nro. 8007 EMITIDA EM: 01/12/2026");
    EXPECT_EQ(linha(1, 78).trimmed(), "");
    setup();
    ImpressaoNotaDevolucaoMasquedoOrlandil(tela, impressora);
    EXPECT_EQ(linha(1, 74).mid(2), "NOTA FISCAL Nro. 8008 EMITIDA EM: 01/12/2026");
    EXPECT_EQ(linha(1, 69).mid(107, 6), "000123") << "the third print of the number, beside the notes";
    // A discount of value 0: its text, no value; it adds nothing to the carried total.
    desconto(121, 723, QStringLiteral("CO"), 2, 0);
    setup();
    ImpressaoNotaDevolucaoMasquedoSorvanta(tela, impressora);
    EXPECT_TRUE(impressora->PageText(1).contains(QStringLiteral("DESCONTO CONCEDIDO.......:  2.00%")));
}

TEST_F(NotaDevolucaoPedidoTest, AWeighedRowZeroValuedSheetsAndTheObservationLine)
{
    // A row in 'KG' of 5 units: the description cut to 20, " - ", 005, and the weight in the
    // quantity column; a box: the description cut to 27 and its quantity.
    devolucaoDoPedido(95, 950, 1);
    item(9599, 95, 795, 1, 5, 250.5, 2);
    host("UPDATE NOVRA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = 'DIANTEIRO BOVINO RESFRIADO ESPECIAL' WHERE SEQUENCIAL_PRODUTO = 1");
    // A reverse operation with a fraction: '9999.9'.
    host("UPDATE NOVRA_MAT.NATUREZA_OPERACAO SET CODIGO_NATUREZA_REVERSA = 1202.5 WHERE CODIGO_NATUREZA_OPERACAO = 5102");
    // Two referenced notes: the rule's observation from line 63.
    saida(790, 5090, 3);
    referencia(95, 790);
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = 'ICMS DIFERIDO' WHERE ID_ITEM_GRUPO_ICMS = 1");
    seleciona({95});
    modal->expectClose(mrOk);
    setup();
    ImpressaoNotaDevolucaoBrascorne(tela, impressora);
    EXPECT_EQ(linha(1, 25).mid(1, 5), "  101") << "by product code";
    // The map's columns overlap: the operation at 31 covers the quantity after " - ", the unit value
    // at 55 the weight's last digits; each later column is written over the earlier one.
    EXPECT_EQ(linha(1, 25).mid(7, 23), "DIANTEIRO BOVINO RES - ");
    EXPECT_EQ(linha(1, 25).mid(30, 7), " 1202.5");
    EXPECT_EQ(linha(1, 25).mid(44, 10), "     250,5") << "the weight of a row in KG";
    EXPECT_EQ(linha(1, 25).mid(64, 10), "    501,00");
    EXPECT_EQ(linha(1, 26).mid(7, 18), "TRASEIRO DO PEDIDO");
    EXPECT_EQ(linha(1, 61).mid(1).trimmed(), "NOTA FISCAL Nro. 5095 EMITIDA EM: 01/12/2026") << "the second note";
    EXPECT_EQ(linha(1, 62).trimmed(), "");
    EXPECT_EQ(linha(1, 63).mid(1), "ICMS DIFERIDO");

    // Rows worth 0: the continuation sheet has no brought-forward line; its row takes line 25.
    devolucaoDoPedido(96, 960, 12, 0);
    seleciona({96});
    modal->expectClose(mrOk);
    setup();
    ImpressaoNotaDevolucaoBrascorne(tela, impressora);
    ASSERT_EQ(impressora->PageCount(), 2);
    EXPECT_EQ(linha(1, 36).mid(7, 13), "A TRANSPORTAR");
    EXPECT_EQ(linha(1, 36).mid(65, 9), "     0,00");
    EXPECT_EQ(linha(2, 25).mid(1, 5), "  102");
    EXPECT_FALSE(impressora->PageText(2).contains(QStringLiteral("DE TRANSPORTE")));

    // Dunkarvo with 15 rows: one sheet, no carried lines, no sheet label.
    devolucaoDoPedido(97, 970, 15);
    seleciona({97});
    setup(true);
    modal->expectClose(mrCancel);
    ImpressaoNotaDevolucaoDunkarvo(tela, impressora);
    ASSERT_EQ(impressora->PageCount(), 1);
    EXPECT_FALSE(impressora->PageText(1).contains(QStringLiteral("A TRANSPORTAR")));
    EXPECT_FALSE(impressora->PageText(1).contains(QStringLiteral("DE TRANSPORTE")));
    EXPECT_EQ(linha(1, 89).trimmed(), "");
    EXPECT_EQ(linha(1, 46).left(5), "  102");
}

TEST_F(NotaDevolucaoPlantaTest, AReturnWithoutRowsPrintsItsHeadingAndTotals)
{
    saida(730, 5130, 3);
    devolucao(130, 130, 3, QString(), 10, QStringLiteral("SEM ITENS"));
    referencia(130, 730);
    seleciona({130});
    setup();
    ImpressaoNotaDevolucaoMasquedoSorvanta(tela, impressora);
    ASSERT_EQ(impressora->PageCount(), 1);
    EXPECT_EQ(linha(1, 1).mid(146, 6), "000130");
    EXPECT_EQ(linha(1, 28).trimmed(), "") << "no row and so no additional data";
    EXPECT_EQ(linha(1, 53).mid(17, 8), "1.000,00");
    EXPECT_EQ(linha(1, 81).mid(146, 6), "000130");
}

}  // namespace

namespace {

// The return forms that number their returns, and Marvesto's: each job and every page of it as
// the printer received it, the settings of the firms' fixed texts, a second workstation.
class NotaDevolucaoNumeradaTest : public NotaDevolucaoTest {
protected:
    void SetUp() override
    {
        NotaDevolucaoTest::SetUp();
        sys::setSetting(QStringLiteral("vantrelokm/marca_volumes"), QStringLiteral("VANTRELOKM"));
        sys::setSetting(QStringLiteral("lodrinha/posto_fiscal"), QStringLiteral("PF-0042"));
        host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &) {
            if (duranteEnvio)
                duranteEnvio();
            if (falhaNoEnvio == ++envios)
                throw Exception(QStringLiteral("A fila de impressão recusou o documento."));
            QStringList pgs;
            for (int k = 1; k <= impressora->PageCount(); ++k)
                pgs << impressora->PageText(k);
            trabalhos.push_back(pgs);
        };
    }
    void TearDown() override
    {
        outra.reset();
        NotaDevolucaoTest::TearDown();
    }
    // Return `id` of `empresa` (entry note `numero`) with `n` rows of product 102 (1 box, 1 kg at `unit`).
    void devolucaoDeLinhas(int id, int numero, int empresa, int n, double unit = 10, const QString &situacao = QString())
    {
        saida(600 + id, 5000 + id, empresa);
        devolucao(id, numero, empresa, situacao);
        referencia(id, 600 + id);
        for (int k = 0; k < n; ++k)
            item(id * 100 + k, id, 600 + id, 2, 1, 1, unit);
    }
    void observacaoDaDevolucao(int id, const QString &obs)
    {
        host(QStringLiteral("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = :o WHERE ID_DEVOLUCAO_CLIENTE = :id"),
             {{QStringLiteral("o"), obs}, {QStringLiteral("id"), id}});
    }
    void situacaoNota(int id, const QString &s)
    {
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = %2").arg(s).arg(900 + id));
    }
    void contador(int empresa, int valor)
    {
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = %1 WHERE CODIGO_EMPRESA = %2").arg(valor).arg(empresa));
    }
    // The ICMS records of type 1, taxation 3 of return `id`'s entry note.
    void registroIcms(int seq, int id, double natureza, double base, double aliquota, double imposto, const QString &obs)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                            "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, OBSERVACOES) "
                            "VALUES (:s, :ne, 1, 3, :n, :b, :a, :i, :o)"),
             {{QStringLiteral("s"), seq}, {QStringLiteral("ne"), 900 + id}, {QStringLiteral("n"), natureza}, {QStringLiteral("b"), base},
              {QStringLiteral("a"), aliquota}, {QStringLiteral("i"), imposto}, {QStringLiteral("o"), obs}});
    }
    // The other workstation takes the numbering lock of the company as the layouts do; the error
    // it gets when the lock is held, empty when it got it (and then holds it until `devolve`).
    QString travaNaOutra(int empresa)
    {
        if (!outra)
            outra = AbreOutraEstacao(database);
        outra->StartTransaction();
        try {
            outra->connection().execute(
                QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA WHERE CODIGO_EMPRESA = %1").arg(empresa), {});
        } catch (const EDatabaseError &e) {
            outra->Rollback();
            return e.Message();
        }
        return QString();
    }
    void devolve()
    {
        if (outra && outra->InTransaction())
            outra->Rollback();
    }

    std::vector<QStringList> trabalhos;  // every job sent, its pages
    std::function<void()> duranteEnvio;
    std::unique_ptr<TDatabase> outra;
};

// The header block of the fixture's customer 10 (Part "customer block" of each map).
struct Cabecalho {
    Pos marca, numero, natureza, operacao, nome, documento, emissao, endereco, bairro, cep, entrada, cidade, fone, uf, inscricao;
};

void cabecalhoEsperado(Pagina &p, const Cabecalho &m, const QString &marca, const QString &numero, const QString &nome = QStringLiteral("1010 - ACOUGUE TESTE"),
                       const QString &documento = QStringLiteral("12.345.678/0001-95"))
{
    auto em = [&p](Pos pos, const QString &t) {
        if (pos.linha)
            p.em(pos.linha, pos.coluna, t);
    };
    em(m.marca, marca);
    em(m.numero, numero);
    em(m.natureza, "DEVOLUCAO DE VENDA");  // the return operation's name
    em(m.operacao, "1202");
    em(m.nome, nome);
    em(m.documento, documento);
    em(m.emissao, "10/12/2026");
    em(m.endereco, "RUA A 10");
    em(m.bairro, "CENTRO");
    em(m.cep, "77000000");
    em(m.entrada, "11/12/2026");
    em(m.cidade, "PALMAS");
    em(m.fone, "6332150000");
    em(m.uf, "TO");
    em(m.inscricao, "290000000");
}

QString moeda(double v)
{
    QString t = QString::number(v, 'f', 2);
    const int ponto = int(t.indexOf('.'));
    QString inteiro = t.left(ponto);
    for (int k = int(inteiro.size()) - 3; k > 0; k -= 3)
        inteiro.insert(k, '.');
    return inteiro + ',' + t.mid(ponto + 1);
}

// Marvesto (66 x 96, the map to column 157) and VantreloKM (66 x 166): the places of their maps.
struct MapaContinuo {
    bool marvesto;
    Cabecalho cab;
    Pos emissaoContinuacao;
    int primeira, retomada;  // first row's line; the line above the rows of a later sheet
    int porFolha;            // rows of a sheet before any brought-forward line
    int cCod, cDesc, cPeso, cCst, cUn, cQtd, cUnit, cTotal, cAliq;
    int legal, linhaT1, linhaT2;
    Pos transp, tipoFrete, placa, cgc, endTransp, cidTransp, ufTransp, ieTransp, volumes, especie, marcaVolumes;
    std::vector<std::pair<Pos, int>> estrelas;
    Pos folha;
    int referencias;
};

const std::vector<std::pair<Pos, int>> kEstrelasMarvesto{{{47, 2}, 16}, {{47, 94}, 2}, {{47, 102}, 8}, {{47, 128}, 8}, {{49, 2}, 16},
                                                         {{49, 82}, 16}, {{49, 120}, 3}, {{49, 128}, 9}, {{51, 5}, 3}, {{51, 20}, 5},
                                                         {{51, 116}, 7}, {{51, 142}, 7}};
const MapaContinuo kMarvesto{true,
                             {{3, 119}, {3, 144}, {8, 1}, {8, 56}, {11, 1}, {11, 104}, {11, 146}, {13, 1}, {13, 80}, {13, 124}, {13, 146},
                              {15, 1}, {15, 66}, {15, 97}, {15, 106}},
                             {11, 148},
                             19, 18, 17,
                             2, 14, 55, 77, 85, 94, 106, 126, 140,
                             39, 42, 44,
                             {47, 1}, {47, 94}, {47, 102}, {47, 128}, {49, 1}, {49, 82}, {49, 120}, {49, 128}, {51, 5}, {51, 20}, {0, 0},
                             kEstrelasMarvesto,
                             {59, 2},
                             54};
const MapaContinuo kVantreloKM{false,
                               {{8, 102}, {4, 144}, {14, 2}, {14, 49}, {17, 2}, {17, 104}, {17, 148}, {19, 4}, {19, 79}, {19, 124}, {19, 148},
                                {21, 4}, {21, 66}, {21, 95}, {21, 106}},
                               {0, 0},
                               25, 21, 14,
                               2, 12, 72, 88, 94, 99, 119, 145, 156,
                               39, 42, 44,
                               {47, 2}, {47, 98}, {47, 102}, {47, 128}, {49, 2}, {49, 82}, {49, 120}, {49, 128}, {51, 12}, {51, 20}, {51, 50},
                               {{{47, 2}, 16}, {{47, 98}, 2}, {{47, 102}, 8}, {{47, 128}, 8}, {{49, 2}, 16}, {{49, 82}, 16}, {{49, 120}, 3},
                                {{49, 128}, 9}, {{51, 12}, 3}, {{51, 20}, 5}, {{51, 116}, 7}, {{51, 142}, 7}},
                               {52, 2},
                               53};

// The sheets of a return of `rows` rows of product 102 at 10,00 (1 box, 1 kg) with one referenced
// note, as the map and the sheet rule say: Marvesto breaks before a row once 17 (16 after a
// brought-forward line) are on the sheet and rows are left; VantreloKM right after the row that
// fills 14 (13), also the last.
std::vector<QString> folhasContinuas(const MapaContinuo &m, int rows, int notaSaida, const QString &numero)
{
    const int folhas = m.marvesto ? (rows <= 17 ? 1 : 1 + (rows - 17 + 15) / 16) : (rows + 12) / 13;
    std::vector<QString> r;
    Pagina p;
    bool continuacao = false;
    auto cabecalho = [&] {
        Cabecalho c = m.cab;
        if (continuacao && m.emissaoContinuacao.linha)
            c.emissao = m.emissaoContinuacao;
        cabecalhoEsperado(p, c, "XX", numero);
    };
    auto rodapeComum = [&] {
        if (m.marvesto) {
            p.em(63, 40, "Cliente: 1010 - ACOUGUE TESTE");
            p.em(63, 105, "Valor Total: 1.300,00");
        }
        p.em(63, 144, numero);
    };
    cabecalho();
    int l = m.primeira - 1, naFolha = 0, folha = 0, marca = 0;
    double total = 0;
    auto quebra = [&] {
        p.em(l + 1, 28, "A TRANSPORTAR....    " + moeda(total));
        p.em(m.legal, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        for (int ln : {m.linhaT1, m.linhaT2})
            for (int c : {12, 44, 80, 110, 138})
                p.em(ln, c, "******");
        for (const auto &e : m.estrelas)
            p.em(e.first.linha, e.first.coluna, QString(e.second, QLatin1Char('*')));
        p.em(m.folha.linha, m.folha.coluna, QStringLiteral("Folha %1 / %2 - Continua...").arg(++folha, 2, 10, QLatin1Char('0')).arg(folhas, 2, 10, QLatin1Char('0')));
        rodapeComum();
        r.push_back(p.texto());
        p = Pagina();
        continuacao = true;
        cabecalho();
        l = m.retomada;
        naFolha = 0;
    };
    for (int k = 0; k < rows; ++k) {
        if (m.marvesto && naFolha >= 17 - marca && rows > 17)
            quebra();
        ++l;
        if (folha > 0 && naFolha == 0) {
            p.em(l, 10, "DE TRANSPORTE .....  " + moeda(total));
            marca = 1;
            ++l;
        }
        p.em(l, m.cCod, "    102");                  // "#######" right 7
        p.em(l, m.cDesc, "TRASEIRO BOVINO");          // not 'KG': no quantity after it
        p.em(l, m.cPeso, "       1,000");             // "#,###,###.000" right 12
        p.em(l, m.cCst, "000");
        p.em(l, m.cUn, "CX");
        p.em(l, m.cQtd, "    001");                   // "00#.###" right 7
        p.em(l, m.cUnit, "     10,00");               // right 10
        p.em(l, m.cTotal, "     10,00");              // 1 box x 10,00
        p.em(l, m.cAliq, "12,0");
        total += 10;
        ++naFolha;
        if (!m.marvesto && naFolha == 14 - marca && rows > 13)
            quebra();
    }
    // The last sheet.
    const std::array<const char *, 5> t1{"1.000,00", "120,00", "0,00", "0,00", "1.234,50"};
    const std::array<const char *, 5> t2{"50,00", "0,00", "15,50", "30,00", "1.300,00"};
    const std::array<int, 5> col{12, 44, 80, 110, 138};
    for (size_t k = 0; k < 5; ++k) {
        p.em(m.linhaT1, col[k], t1[k]);
        p.em(m.linhaT2, col[k], t2[k]);
    }
    p.em(m.transp.linha, m.transp.coluna, "TRANSPORTES RAPIDO");
    p.em(m.tipoFrete.linha, m.tipoFrete.coluna, "1");
    p.em(m.placa.linha, m.placa.coluna, "ABC1234");
    p.em(m.cgc.linha, m.cgc.coluna, "11222333000181");  // a carrier without entity: as stored
    p.em(m.endTransp.linha, m.endTransp.coluna, "AV B 200");
    p.em(m.cidTransp.linha, m.cidTransp.coluna, "GURUPI");
    p.em(m.ufTransp.linha, m.ufTransp.coluna, "TO");
    p.em(m.ieTransp.linha, m.ieTransp.coluna, "2911");
    p.em(m.volumes.linha, m.volumes.coluna, QString::number(rows));
    p.em(m.especie.linha, m.especie.coluna, "CAIXAS");
    if (m.marvesto) {
        p.em(51, 116, "1234,50");  // "###.00", not aligned
        p.em(51, 142, "1200,00");
    } else {
        p.em(m.marcaVolumes.linha, m.marcaVolumes.coluna, "VANTRELOKM");  // the setting
    }
    if (folhas > 1)
        p.em(m.folha.linha, m.folha.coluna, QStringLiteral("Folha %1 / %1").arg(folhas, 2, 10, QLatin1Char('0')));
    p.em(m.referencias, 23, "ENTRADA DEVOLUCAO REFERENTE A:");
    p.em(m.referencias + 1, 23, QStringLiteral("NOTA FISCAL Nro. %1 EMITIDA EM: 01/12/2026").arg(notaSaida));
    rodapeComum();
    r.push_back(p.texto());
    return r;
}

TEST_F(NotaDevolucaoNumeradaTest, MarvestoAndVantreloKMSheetsAsTheirPageMapsSay)
{
    // Marvesto: 17 rows one sheet; 18 as 17 and 1 (carried forward on 36, brought forward on 19);
    // 34 three sheets. VantreloKM: 13 one sheet; 14 all on the first, a second without rows; 27
    // three sheets (14, 13, none).
    struct Caso {
        const MapaContinuo *mapa;
        int rows, folhas;
    };
    const Caso casos[] = {{&kMarvesto, 17, 1}, {&kMarvesto, 18, 2}, {&kMarvesto, 34, 3},
                          {&kVantreloKM, 13, 1}, {&kVantreloKM, 14, 2}, {&kVantreloKM, 27, 3}};
    // VantreloKM numbers from the series "6" notes of company 4: the highest is outgoing note 700.
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SERIE, ESPECIE) VALUES (990, 700, 4, '6', 'NF')");
    int id = 20, proximo = 701;
    for (const Caso &c : casos) {
        ++id;
        devolucaoDeLinhas(id, 100 + id, 4, c.rows);
        seleciona({id});
        modal->expectClose(mrOk);  // the screen's print dialog
        const std::string caso = QStringLiteral("%1, %2 rows").arg(c.mapa->marvesto ? "Marvesto" : "VantreloKM").arg(c.rows).toStdString();
        trabalhos.clear();
        if (c.mapa->marvesto)
            ex_impressao_nota_devolucao_marvesto(tela, impressora);
        else
            ex_impressao_nota_devolucao_vantrelokm(tela, impressora);
        ASSERT_EQ(trabalhos.size(), size_t(1)) << caso;
        const int numero = c.mapa->marvesto ? 100 + id : proximo++;
        const std::vector<QString> esperadas = folhasContinuas(*c.mapa, c.rows, 5000 + id, QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')));
        ASSERT_EQ(esperadas.size(), size_t(c.folhas)) << caso;
        ASSERT_EQ(trabalhos[0].size(), c.folhas) << caso;
        for (int k = 0; k < c.folhas; ++k)
            EXPECT_EQ(trabalhos[0][k], esperadas[size_t(k)]) << caso << ", sheet " << k + 1;
        EXPECT_EQ(situacao(id), QStringLiteral("I/%1").arg(numero)) << caso;
    }
    // The places the edge cases name, read off the expected sheets above.
    const std::vector<QString> m18 = folhasContinuas(kMarvesto, 18, 0, "000000");
    EXPECT_EQ(m18[0].section('\n', 35, 35).mid(27, 13), "A TRANSPORTAR");
    EXPECT_EQ(m18[1].section('\n', 18, 18).mid(9, 13), "DE TRANSPORTE");
    EXPECT_EQ(m18[1].section('\n', 19, 19).mid(1, 7), "    102");
    const std::vector<QString> v27 = folhasContinuas(kVantreloKM, 27, 0, "000000");
    EXPECT_EQ(v27[1].section('\n', 21, 21).mid(9, 13), "DE TRANSPORTE");
    EXPECT_EQ(v27[1].section('\n', 22, 22).mid(1, 7), "    102");
    EXPECT_EQ(sequencia(4), QString::number(proximo - 1)) << "the counter follows the numbers VantreloKM gave";
}

TEST_F(NotaDevolucaoNumeradaTest, TwoVantreloKMReturnsOfTwoSheetsInOneCallKeepTheirOwnFolios)
{
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SERIE, ESPECIE) VALUES (990, 700, 4, '6', 'NF')");
    devolucaoDeLinhas(31, 310, 4, 15);
    devolucaoDeLinhas(32, 320, 4, 20);
    seleciona({31, 32});
    modal->expectClose(mrOk);
    ex_impressao_nota_devolucao_vantrelokm(tela, impressora);
    ASSERT_EQ(trabalhos.size(), size_t(2));
    const std::vector<QString> primeira = folhasContinuas(kVantreloKM, 15, 5031, QStringLiteral("000701"));
    const std::vector<QString> segunda = folhasContinuas(kVantreloKM, 20, 5032, QStringLiteral("000702"));
    EXPECT_EQ(trabalhos[0], QStringList(primeira.begin(), primeira.end()));
    EXPECT_EQ(trabalhos[1], QStringList(segunda.begin(), segunda.end()));
    for (const QStringList &t : trabalhos) {
        ASSERT_EQ(t.size(), 2);
        EXPECT_EQ(t[0].section('\n', 51, 51).mid(1), "Folha 01 / 02 - Continua...");
        EXPECT_EQ(t[1].section('\n', 51, 51).mid(1, 13), "Folha 02 / 02");
    }
    EXPECT_EQ(situacao(31) + situacao(32), "I/701I/702");
}

TEST_F(NotaDevolucaoNumeradaTest, MarvestoRowsCarrierKindsObservationAndTheEntryNotesGuard)
{
    // Return 1: a row in 'KG' (10 units, 250,5 kg) and one in boxes, two discounts; a box row of
    // quantity 0; five referenced notes; an observation of 500 characters after joining.
    devolucaoCompleta();
    item(103, 1, 801, 2, 0, 2, 5);
    for (int k = 0; k < 4; ++k) {
        saida(811 + k, 6100 + k, 4);
        referencia(1, 811 + k);
    }
    const QString obs = QString(200, QLatin1Char('A')) + QStringLiteral("\r\n") + QString(299, QLatin1Char('B'));
    observacaoDaDevolucao(1, obs);
    const QString juntado = QString(200, QLatin1Char('A')) + QLatin1Char(' ') + QString(299, QLatin1Char('B'));
    seleciona({1});
    modal->expectClose(mrOk);
    ex_impressao_nota_devolucao_marvesto(tela, impressora);
    ASSERT_EQ(trabalhos.size(), size_t(1));
    auto ln = [this](int l) { return trabalhos.back()[0].section(QLatin1Char('\n'), l - 1, l - 1); };
    EXPECT_EQ(ln(19).mid(13, 22), "DIANTEIRO BOVINO - 010") << "a row in 'KG': its quantity after the description";
    EXPECT_EQ(ln(19).mid(54, 12), "     250,500") << "the weight at 55";
    EXPECT_EQ(ln(19).mid(90, 12), "     250,500") << "and again at 91";
    EXPECT_EQ(ln(20).mid(13, 16), "TRASEIRO BOVINO ");
    EXPECT_EQ(ln(20).mid(93, 7), "    003");
    EXPECT_EQ(ln(21).mid(93, 7).trimmed(), "") << "another unit with quantity 0: no quantity";
    EXPECT_EQ(ln(21).mid(125, 10), "      0,00") << "a box row's total is its quantity (0) times its unit value";
    EXPECT_EQ(ln(22).mid(13), "DESCONTO PROMOCIONAL.....:  5.00%" + QString(79, QLatin1Char(' ')) + "     12,50");
    EXPECT_EQ(ln(37), juntado.left(152));
    EXPECT_EQ(ln(38), juntado.mid(152, 152));
    EXPECT_EQ(ln(39), juntado.mid(304, 152)) << "the first 456 characters";
    EXPECT_EQ(ln(54).mid(22), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(ln(58).mid(22), "NOTA FISCAL Nro. 6102 EMITIDA EM: 01/12/2026") << "the first four of five";
    EXPECT_EQ(ln(59).trimmed(), "");
    EXPECT_EQ(situacao(1), "I/123");

    // The carrier's tax number by the kind of its entity; a number without a digit prints as stored.
    struct Caso {
        const char *tipo, *cgc, *esperado;
    };
    const Caso casos[] = {{"J", "11222333000181", "11.222.333/0001-81"}, {"F", "12345678909", "123.456.789-09"}, {"J", ".", "."},
                          {"F", ".", "."},  {"J", "ISENTO", "ISENTO"},  {"F", "S/N", "S/N"},  {"E", "11222333000181", "11222333000181"}};
    host("INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (50, 1050, 'TRANSPORTES RAPIDO')");
    host("UPDATE NOVRA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 50 WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cgc);
        host(QStringLiteral("UPDATE NOVRA_VEN.ENTIDADE SET TIPO_ENTIDADE = '%1' WHERE ID_ENTIDADE = 50").arg(c.tipo));
        host(QStringLiteral("UPDATE NOVRA_VEN.TRANSPORTADORA SET CGC = '%1' WHERE SEQUENCIAL_TRANSPORTADORA = 1").arg(c.cgc));
        modal->expectClose(mrOk);
        ex_impressao_nota_devolucao_marvesto(tela, impressora);
        EXPECT_EQ(ln(47).mid(127), c.esperado);
    }
    // No carrier: "O PROPRIO" and no tax number.
    host("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 901");
    modal->expectClose(mrOk);
    ex_impressao_nota_devolucao_marvesto(tela, impressora);
    EXPECT_EQ(ln(47).toStdString(), (QStringLiteral("O PROPRIO") + QString(94 - 10, QLatin1Char(' ')) + QStringLiteral("1")).toStdString())
        << "the freight kind at 94, no plate and no tax number";

    // Written back by the entry note's situation: 'I' and 'C' print and write nothing, whatever
    // the return's; any other writes back.
    for (const char *s : {"I", "C", "A"}) {
        SCOPED_TRACE(s);
        host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 1");
        situacaoNota(1, QString::fromLatin1(s));
        const size_t antes = trabalhos.size();
        modal->expectClose(mrOk);
        ex_impressao_nota_devolucao_marvesto(tela, impressora);
        EXPECT_EQ(trabalhos.size(), antes + 1);
        EXPECT_EQ(situacao(1), QString::fromLatin1(s) == QLatin1String("A") ? "I/123" : "-/-");
    }
}

TEST_F(NotaDevolucaoNumeradaTest, VantreloKMNumbersAfterTheSeriesSixNotesAndItsReturns)
{
    // Company 4's series "6" NF notes: entry note 300, outgoing 250 (another series and species
    // count for nothing).
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, CODIGO_EMPRESA, SERIE, ESPECIE) VALUES (980, 300, 4, '6', 'NF')");
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, CODIGO_EMPRESA, SERIE, ESPECIE) VALUES (981, 900, 4, '1', 'NF')");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SERIE, ESPECIE) VALUES (982, 250, 4, '6', 'NF')");
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SERIE, ESPECIE) VALUES (983, 800, 4, '6', 'NFE')");
    devolucaoDeLinhas(41, 410, 4, 1);
    devolucaoDeLinhas(42, 420, 4, 1);
    // Two returns of one run: one number each, one job each, both stored.
    seleciona({41, 42});
    modal->expectClose(mrOk);
    ex_impressao_nota_devolucao_vantrelokm(tela, impressora);
    ASSERT_EQ(trabalhos.size(), size_t(2));
    EXPECT_EQ(trabalhos[0][0].section('\n', 3, 3).mid(143), "000301");
    EXPECT_EQ(trabalhos[1][0].section('\n', 3, 3).mid(143), "000302");
    EXPECT_EQ(situacao(41) + situacao(42), "I/301I/302");
    EXPECT_EQ(sequencia(4), "302");

    // A reprint prints the number of its first print and takes none.
    seleciona({41});
    modal->expectClose(mrOk);
    ex_impressao_nota_devolucao_vantrelokm(tela, impressora);
    EXPECT_EQ(trabalhos.back()[0].section('\n', 3, 3).mid(143), "000301");
    EXPECT_EQ(trabalhos.back()[0].section('\n', 62, 62).mid(143), "000301");
    EXPECT_EQ(situacao(41), "I/301");
    EXPECT_EQ(sequencia(4), "302");

    // The configuration controls the form (any value but 0, none too): the entry note's number.
    devolucaoDeLinhas(43, 430, 4, 1);
    seleciona({43});
    for (const char *v : {"1", "NULL"}) {
        SCOPED_TRACE(v);
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = %1").arg(v));
        host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 43");
        modal->expectClose(mrOk);
        ex_impressao_nota_devolucao_vantrelokm(tela, impressora);
        EXPECT_EQ(trabalhos.back()[0].section('\n', 3, 3).mid(143), "000430");
        EXPECT_EQ(situacao(43), "I/430");
    }
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");

    // An entry note printed or cancelled: the return prints its entry note's number, takes none
    // and is not written back.
    devolucaoDeLinhas(44, 440, 4, 1);
    seleciona({44});
    for (const char *s : {"I", "C"}) {
        situacaoNota(44, QString::fromLatin1(s));
        modal->expectClose(mrOk);
        ex_impressao_nota_devolucao_vantrelokm(tela, impressora);
        EXPECT_EQ(trabalhos.back()[0].section('\n', 3, 3).mid(143), "000440");
        EXPECT_EQ(situacao(44), "-/-");
    }
    EXPECT_EQ(sequencia(4), "430") << "raised by the entry note's number written back above, untouched since";

    // A company without any series "6" number (nor a numbered return) is refused by name.
    devolucaoDeLinhas(45, 450, 5, 1);
    seleciona({45});
    const size_t antes = trabalhos.size();
    modal->expectClose(mrOk);
    EXPECT_THROW(ex_impressao_nota_devolucao_vantrelokm(tela, impressora), EAbort);
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("A empresa 5 não possui nota fiscal da série 6"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(trabalhos.size(), antes);
    EXPECT_EQ(situacao(45), "-/-");
    EXPECT_EQ(sequencia(5), "100");
    EXPECT_FALSE(tela->Q_Devolucao->database()->InTransaction()) << "the refusal gave the lock back";
}

TEST_F(NotaDevolucaoNumeradaTest, TwoStationsNumberOneAfterTheOtherAndAFailureGivesTheNumberBack)
{
    // Each form on a company of its own whose next number is 42: the counter at 41 (VantreloKM:
    // its series "6" entry note 41).
    struct Caso {
        const char *nome;
        void (*imprime)(void *, void *);
        int empresa;
        bool dialogo;
        int linha, coluna;  // where the number prints
        const char *n42, *n43;
    };
    const Caso casos[] = {
        {"Lodrinha", ex_impressao_nota_devolucao_lodrinha, 4, false, 3, 130, "42", "43"},
        {"VantreloKM", ex_impressao_nota_devolucao_vantrelokm, 5, true, 4, 144, "000042", "000043"},
        {"TuvalcoNorte", ex_impressao_nota_devolucao_tuvalconorte, 7, true, 2, 145, "42", "43"},
    };
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (7, 41)");
    contador(4, 41);
    contador(5, 41);
    host("INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, CODIGO_EMPRESA, SERIE, ESPECIE) VALUES (980, 41, 5, '6', 'NF')");
    TDatabase *db = tela->Q_Devolucao->database();
    int id = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int a = ++id, b = ++id;
        devolucaoDeLinhas(a, 1000 + a, c.empresa, 1);
        devolucaoDeLinhas(b, 1000 + b, c.empresa, 1);
        auto imprime = [&](int devolucao) {
            seleciona({devolucao});
            if (c.dialogo)
                modal->expectClose(mrOk);
            c.imprime(tela, impressora);
        };
        auto numeroImpresso = [&] { return trabalhos.back()[0].section('\n', c.linha - 1, c.linha - 1).mid(c.coluna - 1).trimmed(); };

        // While the first station's job is with the printer the number is held: the other waits.
        QString erro;
        duranteEnvio = [&] {
            erro = travaNaOutra(c.empresa);
            devolve();
        };
        imprime(a);
        EXPECT_TRUE(erro.contains(QStringLiteral("resource busy"))) << erro.toStdString();
        EXPECT_EQ(numeroImpresso(), c.n42);
        EXPECT_EQ(situacao(a), "I/42");
        EXPECT_EQ(sequencia(c.empresa), "42");
        duranteEnvio = nullptr;
        EXPECT_EQ(travaNaOutra(c.empresa), "") << "the commit gave the lock back";
        devolve();

        // The spooler refuses the job: nothing of the return is stored and the lock is free.
        falhaNoEnvio = envios + 1;
        EXPECT_THROW(imprime(b), Exception);
        falhaNoEnvio = 0;
        EXPECT_EQ(situacao(b), "-/-");
        EXPECT_EQ(sequencia(c.empresa), "42");
        EXPECT_EQ(travaNaOutra(c.empresa), "");
        devolve();

        // The other station holds the return: where rows are locked one by one the write-back
        // is what fails, after the number and the job; where one writer holds the whole database,
        // the numbering lock does. Either way nothing is stored and the lock is free.
        if (!outra)
            outra = AbreOutraEstacao(database);
        outra->StartTransaction();
        outra->connection().execute(QStringLiteral("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = SITUACAO WHERE ID_DEVOLUCAO_CLIENTE = %1").arg(b), {});
        EXPECT_THROW(imprime(b), Exception);
        devolve();
        EXPECT_EQ(situacao(b), "-/-");
        EXPECT_EQ(sequencia(c.empresa), "42");
        EXPECT_EQ(travaNaOutra(c.empresa), "");
        devolve();

        // Inside the caller's open transaction: numbered and written, neither committed nor rolled back.
        db->StartTransaction();
        imprime(b);
        EXPECT_TRUE(db->InTransaction());
        EXPECT_EQ(situacao(b), "I/43");
        db->Rollback();
        EXPECT_EQ(situacao(b), "-/-");
        EXPECT_EQ(sequencia(c.empresa), "42");

        // And the next print takes the next number.
        imprime(b);
        EXPECT_EQ(numeroImpresso(), c.n43);
        EXPECT_EQ(situacao(b), "I/43");
        EXPECT_EQ(sequencia(c.empresa), "43");
    }
}

// Lodrinha's heading (on every sheet): the customer's own block, or the entry note's property's.
struct ClienteLodrinha {
    QString nome, documento, endereco, bairro, cep, cidade, fone, uf, inscricao, hora;
};
const ClienteLodrinha kClienteLodrinha{"10- Açougue Teste", "12345678000195", "RUA A 10", "CENTRO", "77000000", "PALMAS", "6332150000", "TO", "290000000", ""};

void cabecalhoLodrinha(Pagina &p, const ClienteLodrinha &c, const QString &numero, bool continuacao)
{
    p.em(3, 112, "X");
    p.em(3, 130, numero);
    p.em(8, 24, "DEVOLUCAO DE VENDA");  // first 25
    p.em(8, 50, "1202");
    p.em(11, 24, c.nome);               // code, "- ", the customer's own name
    p.em(11, 101, c.documento);         // as stored
    p.em(11, 126, "10/12/2026");
    p.em(13, 24, c.endereco);
    p.em(13, 81, c.bairro);
    p.em(13, 109, continuacao ? c.cep.left(5) + '-' + c.cep.mid(5) : c.cep);
    p.em(13, 126, "11/12/2026");        // the entry date's first 10 characters
    p.em(15, 24, c.cidade);
    p.em(15, 75, c.fone);
    p.em(15, 92, c.uf);
    p.em(15, 102, c.inscricao);
    if (!c.hora.isEmpty())
        p.em(15, 126, c.hora);          // its characters 11 to 30
}

// The lower blocks of the last sheet (entry note of the fixture, no carrier plate or registration).
void inferiorLodrinha(Pagina &p, const QString &numero)
{
    p.em(41, 24, "       1.000,00");  // BASE_ICMS right 15
    p.em(41, 41, "         120,00");  // IMPOSTO_ICMS right 15
    p.em(41, 72, "0,00");
    p.em(41, 94, "0,00");
    p.em(41, 105, "             1.234,50");  // TOTAL_PRODUTOS right 21
    p.em(43, 24, "          50,00");         // FRETE right 15
    p.em(43, 52, "0,00");                    // insurance
    p.em(43, 94, "0,00");                    // IPI
    p.em(43, 105, "             1.300,00");  // VALOR_TOTAL right 21
    p.em(46, 24, "TRANSPORTES RAPIDO");
    p.em(46, 91, "1");
    p.em(46, 109, "TO");
    p.em(46, 114, "11222333000181");
    p.em(48, 24, "AV B 200");
    p.em(48, 81, "GURUPI");
    p.em(50, 30, "0");                       // no volumes counted
    p.em(50, 46, "CAIXAS");
    p.em(50, 102, "1.234,500");              // "#,##0.000" right 9
    p.em(50, 119, "1.200,000");
    p.em(53, 78, "CODIGO DO POSTO FISCAL: PF-0042");
    p.em(64, 124, numero);
}

// The sheets of a Lodrinha return of `rows` rows of product 102 (1 box at 10,00), each followed by
// an observation line when `obs` is given: 19 counted lines a sheet (18 once a total was brought
// forward), sheets by the counted lines over 20, no break when one sheet is the count.
std::vector<QString> folhasLodrinha(int rows, const QString &numero, const QString &obs = QString(), const QString &daDevolucao = QString())
{
    const int contadas = rows * (obs.isEmpty() ? 1 : 2);
    const int estimativa = (contadas + 19) / 20;
    int restantes = estimativa, l = 18, naFolha = 0;
    bool devendo = false, trazido = false;
    double total = 0;
    std::vector<QString> r;
    Pagina p;
    cabecalhoLodrinha(p, kClienteLodrinha, numero, false);
    for (int k = 0; k < rows; ++k) {
        ++l;
        if (devendo && total != 0) {
            p.em(l, 32, "DE TRANSPORTE .....  " + moeda(total));
            devendo = false;
            trazido = true;
            ++l;
        }
        ++naFolha;
        p.em(l, 24, "    102");     // "######" right 7
        p.em(l, 33, "TRASEIRO BOVINO");
        p.em(l, 89, "000");
        p.em(l, 95, "     1,000");  // "##0.000#" right 10
        p.em(l, 107, "     10,00");
        p.em(l, 122, "      10,00"); // right 11
        p.em(l, 133, "  12%");       // "0%" right 5
        if (!obs.isEmpty()) {
            ++naFolha;
            ++l;
            p.em(l, 33, obs);
        }
        total += 10;
        if (naFolha >= (trazido ? 18 : 19) && estimativa > 1) {
            devendo = true;
            ++l;
            p.em(l, 32, "A TRANSPORTAR....    " + moeda(total));
            if (restantes > 0) {
                for (int c : {24, 52, 72, 94, 114})
                    p.em(41, c, "******");
                for (int c : {24, 52, 94, 114})
                    p.em(43, c, "******");
                p.em(46, 24, QString(16, '*'));
                p.em(46, 109, "***");
                p.em(46, 114, "********");
                p.em(48, 24, QString(16, '*'));
                p.em(48, 81, "*******");
                p.em(48, 114, "*********");
                p.em(50, 30, "***");
                p.em(50, 46, "*****");
                p.em(50, 64, "DIVERSAS");
                p.em(50, 102, "*******");
                p.em(50, 119, "*******");
                p.em(53, 78, "CODIGO DO POSTO FISCAL: PF-0042");
                p.em(64, 124, numero);
                r.push_back(p.texto());
                p = Pagina();
                cabecalhoLodrinha(p, kClienteLodrinha, numero, true);
                l = 18;
                --restantes;
                naFolha = 0;
            }
        }
    }
    // The return's observation after the rows, over what they left on lines 36 to 38.
    for (int k = 0; k < 3; ++k)
        if (!daDevolucao.mid(80 * k).isEmpty())
            p.em(36 + k, 33, daDevolucao.mid(80 * k, 80));
    inferiorLodrinha(p, numero);
    r.push_back(p.texto());
    return r;
}

TEST_F(NotaDevolucaoNumeradaTest, LodrinhaPagesAsTheirMapSaysOnOneSheetAndOverContinuationSheets)
{
    // Return 1: two products, each with its ICMS rule's observation on the line below; the entry
    // note's rural property in the customer block; its entry date with a time of day; the return's
    // own observation on lines 36 to 38. First print: the company's next number, 101.
    devolucaoCompleta();
    host("INSERT INTO NOVRA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, CIDADE, CEP, UF, CNPJ, INSCRICAO_ESTADUAL, TELEFONE) "
         "VALUES (78, 'FAZENDA SOL', 'GURUPI', '77400000', 'TO', '99888777000166', '2900001', '6333330000')");
    host("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 78, DATA_ENTRADA = TO_DATE('11/12/2026 14:30:05', 'DD/MM/YYYY HH24:MI:SS') "
         "WHERE SEQUENCIAL_NOTA_ENTRADA = 901");
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = :o WHERE ID_ITEM_GRUPO_ICMS = 1", {{QStringLiteral("o"), QStringLiteral("ISENTO CONF.\r\nDECRETO 1")}});
    host("UPDATE NOVRA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI = 5, VALOR_IPI = 2.25 WHERE SEQUENCIAL_NOTA_SAIDA = 801 AND SEQUENCIAL_PRODUTO = 1");
    const QString obs = QString(80, 'A') + QString(80, 'B') + QString(10, 'C');
    observacaoDaDevolucao(1, obs);
    const ClienteLodrinha propriedade{"10- Açougue Teste", "99888777000166", "FAZENDA SOL", "CENTRO", "77400000", "GURUPI", "6333330000", "TO", "2900001",
                                      " 14:30:05"};  // the property has no district: the customer's
    for (bool novo : {false, true}) {
        SCOPED_TRACE(novo ? "LodrinhaNovo" : "Lodrinha");
        host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 1");
        contador(4, 100);
        seleciona({1});
        trabalhos.clear();
        if (novo)
            ex_ImpressaoNotaDevolucaoLodrinhaNovo(tela, impressora);
        else
            ex_impressao_nota_devolucao_lodrinha(tela, impressora);
        ASSERT_EQ(trabalhos.size(), size_t(1));
        ASSERT_EQ(trabalhos[0].size(), 1);
        Pagina p;
        cabecalhoLodrinha(p, propriedade, "101", false);
        // Products only, by returned item: quantity x unit value whatever the unit.
        struct Linha {
            const char *cod, *desc, *qtd, *unit, *total, *aliqIpi, *valorIpi;
        };
        const Linha linhas[2] = {{"    101", "DIANTEIRO BOVINO", "    10,000", "      4,50", "      45,00", " 5%", "     2,25"},
                                 {"    102", "TRASEIRO BOVINO", "     3,000", "     20,00", "      60,00", "  %", "     0,00"}};
        for (int k = 0; k < 2; ++k) {
            const int l = 19 + 2 * k;
            const Linha &x = linhas[k];
            p.em(l, 24, x.cod);
            p.em(l, 33, x.desc);
            if (!novo) {
                p.em(l, 89, "000");
                p.em(l, 95, x.qtd);      // "##0.000#" right 10
                p.em(l, 107, x.unit);    // right 10
                p.em(l, 122, x.total);   // right 11
                p.em(l, 133, "  12%");   // "0%" right 5
            } else {
                // The quantity (88-97) and the unit value (96-105) share 96 and 97; the IPI rate
                // (127-129) and value (129-137) share 129: printed in that order.
                p.em(l, 80, "000");
                p.em(l, 88, x.qtd);
                p.em(l, 96, x.unit);
                p.em(l, 111, x.total);
                p.em(l, 123, "12%");     // right 3
                p.em(l, 127, x.aliqIpi); // the outgoing item's, right 3; none: the sign alone
                p.em(l, 129, x.valorIpi);  // "###,##0.00" right 9
            }
            p.em(l + 1, 33, "ISENTO CONF. DECRETO 1");  // joined, first 80
        }
        p.em(36, 33, obs.left(80));
        p.em(37, 33, obs.mid(80, 80));
        p.em(38, 33, obs.mid(160));
        inferiorLodrinha(p, "101");
        EXPECT_EQ(trabalhos[0][0], p.texto());
        EXPECT_EQ(situacao(1), "I/101");
        EXPECT_EQ(sequencia(4), "101");
    }

    // Single-line rows: 19 and 20 on one sheet, 21 on two, 37 on three (the third only the heading
    // and the lower blocks); ten rows with an observation count twenty: one sheet.
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = NULL");
    struct Caso {
        int rows, folhas;
        bool obs;
    };
    const Caso casos[] = {{19, 1, false}, {20, 1, false}, {21, 2, false}, {37, 3, false}, {10, 1, true}, {11, 2, true}};
    int id = 70;
    for (const Caso &c : casos) {
        ++id;
        const std::string caso = QStringLiteral("%1 rows%2").arg(c.rows).arg(c.obs ? " with observations" : "").toStdString();
        host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = :o", {{QStringLiteral("o"), c.obs ? QVariant(QStringLiteral("OBS")) : QVariant()}});
        devolucaoDeLinhas(id, 1000 + id, 4, c.rows);
        contador(4, 200 + id);
        seleciona({id});
        trabalhos.clear();
        ex_impressao_nota_devolucao_lodrinha(tela, impressora);
        ASSERT_EQ(trabalhos.size(), size_t(1)) << caso;
        const QString numero = QString::number(201 + id);
        const std::vector<QString> esperadas = folhasLodrinha(c.rows, numero, c.obs ? QStringLiteral("OBS") : QString());
        ASSERT_EQ(esperadas.size(), size_t(c.folhas)) << caso;
        ASSERT_EQ(trabalhos[0].size(), c.folhas) << caso;
        for (int k = 0; k < c.folhas; ++k)
            EXPECT_EQ(trabalhos[0][k], esperadas[size_t(k)]) << caso << ", sheet " << k + 1;
        EXPECT_EQ(situacao(id), "I/" + numero) << caso;
    }
    // The places the edge cases name, on the expected sheets.
    const std::vector<QString> f21 = folhasLodrinha(21, "1");
    EXPECT_EQ(f21[0].section('\n', 37, 37).mid(31, 13), "A TRANSPORTAR");
    EXPECT_EQ(f21[1].section('\n', 18, 18).mid(31, 13), "DE TRANSPORTE");
    EXPECT_EQ(f21[1].section('\n', 12, 12).mid(108, 9), "77000-000");
    EXPECT_EQ(f21[1].section('\n', 20, 20).mid(23, 7), "    102") << "row 21 on line 21";
    const std::vector<QString> f37 = folhasLodrinha(37, "1");
    EXPECT_EQ(f37[1].section('\n', 37, 37).mid(31, 13), "A TRANSPORTAR");
    EXPECT_FALSE(f37[2].contains("TRASEIRO"));

    // 19 rows reach line 37: the return's observation shares lines 36 and 37 with the last rows.
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = NULL");
    devolucaoDeLinhas(79, 1079, 4, 19);
    const QString daDevolucao = QString(100, 'D');
    observacaoDaDevolucao(79, daDevolucao);
    contador(4, 300);
    seleciona({79});
    trabalhos.clear();
    ex_impressao_nota_devolucao_lodrinha(tela, impressora);
    ASSERT_EQ(trabalhos.size(), size_t(1));
    const std::vector<QString> esperadas = folhasLodrinha(19, "301", QString(), daDevolucao);
    ASSERT_EQ(trabalhos[0].size(), 1);
    EXPECT_EQ(trabalhos[0][0], esperadas[0]);
    EXPECT_EQ(trabalhos[0][0].section('\n', 36, 36).mid(23, 9), "    102  ") << "the row's code stays beside the observation";
}

TEST_F(NotaDevolucaoNumeradaTest, LodrinhaNumbersAtTheFirstPrintOnlyAndNeverPrintsSixZeros)
{
    // The counter's value, the number stored, the number printed on lines 3 and 64.
    struct Caso {
        int contador;
        const char *gravado, *impresso;
    };
    const Caso casos[] = {{41, "42", "42"}, {999999, "1000001", "000001"}, {1234566, "1234567", "234567"}, {122, "123", "123"}};
    int id = 80;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.contador);
        ++id;
        devolucaoDeLinhas(id, 500 + id, 4, 1);
        contador(4, c.contador);
        seleciona({id});
        ex_impressao_nota_devolucao_lodrinha(tela, impressora);
        const QString pagina = trabalhos.back()[0];
        EXPECT_EQ(pagina.section('\n', 2, 2).mid(129), c.impresso);
        EXPECT_EQ(pagina.section('\n', 63, 63).mid(123), c.impresso);
        EXPECT_EQ(situacao(id), QStringLiteral("I/") + c.gravado);
        EXPECT_EQ(sequencia(4), c.gravado);
        // Printed again: the number it was first printed with, nothing taken or written.
        contador(4, 5);
        ex_impressao_nota_devolucao_lodrinha(tela, impressora);
        EXPECT_EQ(trabalhos.back()[0].section('\n', 2, 2).mid(129), c.impresso);
        EXPECT_EQ(sequencia(4), "5");
    }
    // A return 'I' (numbered elsewhere) whose entry note is not cancelled prints and writes
    // nothing; a never-printed one whose entry note is cancelled takes no number and prints the
    // entry note's own.
    devolucaoDeLinhas(90, 900, 4, 1, 10, QStringLiteral("I"));
    devolucaoDeLinhas(91, 910, 4, 1);
    situacaoNota(91, QStringLiteral("C"));
    contador(4, 300);
    seleciona({90, 91});
    trabalhos.clear();
    ex_impressao_nota_devolucao_lodrinha(tela, impressora);
    ASSERT_EQ(trabalhos.size(), size_t(2));
    EXPECT_EQ(trabalhos[0][0].section('\n', 2, 2).mid(129), "900");
    EXPECT_EQ(trabalhos[1][0].section('\n', 2, 2).mid(129), "910");
    EXPECT_EQ(situacao(90) + situacao(91), "I/--/-");
    EXPECT_EQ(sequencia(4), "300");
}

// Tuvalco Norte's and Quorvela's maps.
struct MapaResumo {
    const char *nome;
    void (*imprime)(void *, void *);
    bool quorvela;
    Cabecalho cab;
    int item;  // first item line
    int cCod, cDesc, cCst, cUn, cQtd, cPeso, cUnit, cTotal, cAliq;
    const char *aliquota;  // 12 in the item's rate format
    Pos observacao;
    int linhaT1, linhaT2;
    std::array<int, 5> colT;
    Pos transp, tipoFrete, placa, cgc, endTransp, cidTransp, ufTransp, ieTransp, volumes, especie, bruto, liquido;
    Pos resumo;
    std::array<int, 5> colR;
    Pos numeroInferior;
};

const MapaResumo kTuvalcoNorte{"TuvalcoNorte", ex_impressao_nota_devolucao_tuvalconorte, false,
                               {{2, 101}, {2, 145}, {7, 2}, {7, 51}, {10, 2}, {10, 110}, {10, 145}, {12, 2}, {12, 90}, {12, 123}, {12, 145},
                                {14, 2}, {14, 64}, {14, 94}, {14, 110}},
                               22, 2, 11, 86, 91, 97, 105, 117, 138, 157, "12,0",
                               {36, 11}, 40, 42, {12, 44, 80, 110, 138},
                               {45, 4}, {45, 94}, {45, 103}, {45, 128}, {47, 4}, {47, 82}, {47, 120}, {47, 128}, {49, 15}, {49, 34}, {49, 116}, {49, 142},
                               {52, 4}, {4, 13, 26, 51, 68}, {61, 142}};
const MapaResumo kQuorvela{"Quorvela", ex_impressao_nota_devolucao_quorvela, true,
                           {{8, 119}, {7, 144}, {14, 8}, {14, 52}, {17, 9}, {17, 115}, {17, 150}, {19, 9}, {19, 89}, {19, 128}, {19, 150},
                            {21, 9}, {21, 70}, {21, 98}, {21, 120}},
                           28, 0, 18, 91, 97, 100, 70, 108, 135, 156, "12,00",
                           {41, 9}, 45, 47, {26, 60, 90, 120, 148},
                           {50, 9}, {50, 92}, {50, 103}, {50, 138}, {52, 9}, {52, 79}, {52, 122}, {52, 138}, {54, 20}, {54, 34}, {54, 130}, {54, 152},
                           {57, 10}, {10, 19, 32, 57, 74}, {68, 107}};

class NotaDevolucaoResumoTest : public NotaDevolucaoNumeradaTest {
protected:
    // The print dialog confirmed and, on Quorvela, the job printed from its preview.
    void imprime(const MapaResumo &m, bool imprimeDaPrevia = true)
    {
        // Quorvela leaves the component in its preview; Tuvalco Norte prints as the component is.
        if (!m.quorvela)
            impressora->OpcoesPreview.Preview = false;
        modal->expectClose(mrOk);
        if (m.quorvela)
            modal->expect([imprimeDaPrevia](TForm *f) {
                if (imprimeDaPrevia)
                    qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
                return mrCancel;
            });
        m.imprime(tela, impressora);
    }
    QString linhaDe(int l) const { return trabalhos.back()[0].section('\n', l - 1, l - 1); }
};

TEST_F(NotaDevolucaoResumoTest, TuvalcoNorteAndQuorvelaPagesWithTheIcmsSummaryOfTwoOperations)
{
    // Return 1: two products (discounts not listed), a return observation of 200 characters, ICMS
    // records of two operations (one twice, one of another taxation): the summary lists two.
    devolucaoCompleta();
    const QString obs = QString(150, 'A') + QString(50, 'B');
    observacaoDaDevolucao(1, obs);
    registroIcms(7001, 1, 1202, 1000, 12, 120, QStringLiteral("DEVOLUCAO DE MERCADORIA X"));
    registroIcms(7002, 1, 1202, 1000, 12, 120, QStringLiteral("DEVOLUCAO DE MERCADORIA X"));
    registroIcms(7003, 1, 2202, 500, 7, 35, QStringLiteral("INTERESTADUAL"));
    seleciona({1});
    for (const MapaResumo *m : {&kTuvalcoNorte, &kQuorvela}) {
        SCOPED_TRACE(m->nome);
        host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 1");
        contador(4, 100);
        trabalhos.clear();
        imprime(*m);
        ASSERT_EQ(trabalhos.size(), size_t(1));
        ASSERT_EQ(trabalhos[0].size(), 1);
        Pagina p;
        cabecalhoEsperado(p, m->cab, "XX", "101");  // the company's next number, plain digits
        struct Linha {
            const char *cod, *desc, *un, *qtd, *peso, *unit, *total;
        };
        const Linha linhas[2] = {{"    101", "DIANTEIRO BOVINO", "KG", "    010", "     250,500", "      4,50", "  1.127,25"},  // 250,5 kg x 4,50
                                 {"    102", "TRASEIRO BOVINO", "CX", "    003", "      30,000", "     20,00", "     60,00"}};  // 3 boxes x 20,00
        for (int k = 0; k < 2; ++k) {
            const Linha &x = linhas[k];
            const int l = m->item + k;
            if (m->cCod)
                p.em(l, m->cCod, x.cod);
            p.em(l, m->cDesc, x.desc);
            p.em(l, m->cPeso, x.peso);  // "#,###,###.000" right 12
            p.em(l, m->cCst, "000");
            p.em(l, m->cUn, x.un);
            p.em(l, m->cQtd, x.qtd);    // "00#.###" right 7
            p.em(l, m->cUnit, x.unit);
            p.em(l, m->cTotal, x.total);
            p.em(l, m->cAliq, m->aliquota);
        }
        p.em(m->observacao.linha, m->observacao.coluna, obs.left(150));
        p.em(m->observacao.linha + 1, m->observacao.coluna, obs.mid(150));
        const std::array<const char *, 5> t1{"1.000,00", "120,00", m->quorvela ? "200,00" : "0,00", m->quorvela ? "24,00" : "0,00", "1.234,50"};
        const std::array<const char *, 5> t2{"50,00", "0,00", "15,50", "30,00", "1.300,00"};
        for (size_t k = 0; k < 5; ++k) {
            p.em(m->linhaT1, m->colT[k], t1[k]);
            p.em(m->linhaT2, m->colT[k], t2[k]);
        }
        p.em(m->transp.linha, m->transp.coluna, "TRANSPORTES RAPIDO");
        p.em(m->tipoFrete.linha, m->tipoFrete.coluna, "1");
        p.em(m->placa.linha, m->placa.coluna, "ABC1234");
        p.em(m->cgc.linha, m->cgc.coluna, "11222333000181");
        p.em(m->endTransp.linha, m->endTransp.coluna, "AV B 200");
        p.em(m->cidTransp.linha, m->cidTransp.coluna, "GURUPI");
        p.em(m->ufTransp.linha, m->ufTransp.coluna, "TO");
        p.em(m->ieTransp.linha, m->ieTransp.coluna, "2911");
        p.em(m->volumes.linha, m->volumes.coluna, "0");       // always 0
        p.em(m->especie.linha, m->especie.coluna, "CAIXAS");
        p.em(m->bruto.linha, m->bruto.coluna, "1234,500");    // "###.000", not aligned
        p.em(m->liquido.linha, m->liquido.coluna, "1200,000");
        p.em(m->resumo.linha, m->resumo.coluna, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        // The summary's rows come in the database's order: compared as a set below.
        const QString r1[5] = {"   1202", "    1.000,00", "DEVOLUCAO DE MERCADO  ", "      120,00", "12,00"};
        const QString r2[5] = {"   2202", "      500,00", "INTERESTADUAL         ", "       35,00", "7,00"};
        Pagina resumo;
        for (int k = 0; k < 5; ++k) {
            resumo.em(1, m->colR[size_t(k)], r1[k]);
            resumo.em(2, m->colR[size_t(k)], r2[k]);
        }
        p.em(m->numeroInferior.linha, m->numeroInferior.coluna, "101");
        QStringList impresso = trabalhos[0][0].split('\n');
        ASSERT_GE(impresso.size(), m->resumo.linha + 2);
        QStringList linhasResumo{impresso[m->resumo.linha], impresso[m->resumo.linha + 1]};
        impresso[m->resumo.linha] = impresso[m->resumo.linha + 1] = QString();
        linhasResumo.sort();
        QStringList esperado = resumo.texto().split('\n');
        esperado.sort();
        EXPECT_EQ(linhasResumo, esperado);
        EXPECT_EQ(impresso.join('\n'), p.texto());
        EXPECT_EQ(situacao(1), "I/101");
        EXPECT_EQ(sequencia(4), "101");
    }
}

TEST_F(NotaDevolucaoResumoTest, NumberByTheReturnsOwnSituationAndTheConfigurationAndTheEntryNotesGuard)
{
    // Returns 41 (Tuvalco Norte) and 42 (Quorvela) of company 4, entry notes 123.
    for (int id : {41, 42})
        devolucaoDeLinhas(id, 123, 4, 1);
    const MapaResumo *mapas[2] = {&kTuvalcoNorte, &kQuorvela};
    for (int k = 0; k < 2; ++k) {
        const MapaResumo &m = *mapas[k];
        SCOPED_TRACE(m.nome);
        const int id = 41 + k;
        seleciona({id});
        host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");
        contador(4, 500);
        // The print dialog cancelled: nothing opened, numbered or written.
        impressora->TamanhoQteLinhas = 11;
        modal->expectClose(mrCancel);
        const size_t antes = trabalhos.size();
        m.imprime(tela, impressora);
        EXPECT_EQ(trabalhos.size(), antes);
        EXPECT_EQ(impressora->TamanhoQteLinhas, 11) << "the printer component untouched";
        EXPECT_FALSE(impressora->Aberto());
        EXPECT_EQ(situacao(id), "-/-");
        EXPECT_EQ(sequencia(4), "500");
        // Not controlled: the next number; printed again, the same number and nothing taken.
        imprime(m);
        EXPECT_EQ(linhaDe(m.cab.numero.linha).mid(m.cab.numero.coluna - 1), "501");
        EXPECT_EQ(linhaDe(m.numeroInferior.linha).mid(m.numeroInferior.coluna - 1).trimmed(), "501");
        EXPECT_EQ(situacao(id), "I/501");
        imprime(m);
        EXPECT_EQ(linhaDe(m.cab.numero.linha).mid(m.cab.numero.coluna - 1), "501");
        EXPECT_EQ(situacao(id), "I/501");
        EXPECT_EQ(sequencia(4), "501");
        // Closed in Quorvela's preview without printing: nothing stored, the number given back.
        if (m.quorvela) {
            host(QStringLiteral("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = %1").arg(id));
            imprime(m, false);
            EXPECT_TRUE(impressora->OpcoesPreview.Preview);
            EXPECT_EQ(situacao(id), "-/-");
            EXPECT_EQ(sequencia(4), "501");
        }
        // Controlled by the configuration: the entry note's number, 123 without leading zeros,
        // written to the return (the counter only rises).
        host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 1");
        host(QStringLiteral("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = %1").arg(id));
        imprime(m);
        EXPECT_EQ(linhaDe(m.cab.numero.linha).mid(m.cab.numero.coluna - 1), "123");
        EXPECT_EQ(situacao(id), "I/123");
        EXPECT_EQ(sequencia(4), "501");
        // An entry note cancelled: Tuvalco Norte prints its number and stores nothing; Quorvela
        // numbers and writes back.
        host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0");
        host(QStringLiteral("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = %1").arg(id));
        situacaoNota(id, QStringLiteral("C"));
        imprime(m);
        EXPECT_EQ(linhaDe(m.cab.numero.linha).mid(m.cab.numero.coluna - 1), m.quorvela ? "502" : "123");
        EXPECT_EQ(situacao(id), m.quorvela ? "I/502" : "-/-");
        EXPECT_EQ(sequencia(4), m.quorvela ? "502" : "501");
        // An entry note printed: neither writes back nor numbers.
        host(QStringLiteral("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = %1").arg(id));
        situacaoNota(id, QStringLiteral("I"));
        imprime(m);
        EXPECT_EQ(linhaDe(m.cab.numero.linha).mid(m.cab.numero.coluna - 1), "123");
        EXPECT_EQ(situacao(id), "-/-");
    }
}

// Quorvela's preview waits for the clerk with no transaction nor numbering lock open: the other
// workstation takes the lock meanwhile. Printed from the preview, the number read before it (501,
// the counter at 500) is taken under the lock and written back; when the other workstation
// stored 501 meanwhile, the print is refused with its message and nothing is written.
TEST_F(NotaDevolucaoResumoTest, QuorvelaHoldsNoLockWhileItsPreviewWaits)
{
    devolucaoDeLinhas(42, 123, 4, 1);
    seleciona({42});
    contador(4, 500);
    QString durante;
    modal->expectClose(mrOk);  // the print dialog
    modal->expect([&](TForm *f) {
        durante = travaNaOutra(4);
        devolve();
        qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
        return mrCancel;
    });
    ex_impressao_nota_devolucao_quorvela(tela, impressora);
    EXPECT_EQ(durante.toStdString(), "");
    EXPECT_EQ(linhaDe(kQuorvela.cab.numero.linha).mid(kQuorvela.cab.numero.coluna - 1), "501");
    EXPECT_EQ(situacao(42), "I/501");
    EXPECT_EQ(sequencia(4), "501");

    host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 42");
    const size_t enviados = trabalhos.size();
    modal->expectClose(mrOk);
    modal->expect([&](TForm *f) {
        // The other workstation numbers 502 and commits while the preview shows 502.
        EXPECT_EQ(travaNaOutra(4).toStdString(), "");
        outra->connection().execute(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 502 WHERE CODIGO_EMPRESA = 4"), {});
        outra->Commit();
        qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
        return mrCancel;
    });
    ex_impressao_nota_devolucao_quorvela(tela, impressora);
    EXPECT_EQ(trabalhos.size(), enviados);
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("Outra estação usou o número 502 da empresa 4"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(situacao(42), "-/-");
    EXPECT_EQ(sequencia(4), "502");
    EXPECT_EQ(travaNaOutra(4).toStdString(), "");  // the lock went with the refusal
    devolve();
}

TEST_F(NotaDevolucaoResumoTest, ObservationLinesRatesMasksAndTheAreasTheFormsHold)
{
    // A natural person's eleven characters; observations of 120, 130 and 200 characters; no
    // ICMS record of type 1 and taxation 3: the heading alone.
    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'F', CGC = '12345678909' WHERE CODIGO_CLIENTE = 10");
    devolucaoDeLinhas(51, 510, 4, 1);
    seleciona({51});
    for (const MapaResumo *m : {&kTuvalcoNorte, &kQuorvela}) {
        SCOPED_TRACE(m->nome);
        for (int n : {120, 130, 200}) {
            SCOPED_TRACE(n);
            const QString obs = QString(n, 'O');
            observacaoDaDevolucao(51, obs);
            host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL WHERE ID_DEVOLUCAO_CLIENTE = 51");
            imprime(*m);
            const int c = m->observacao.coluna - 1;
            EXPECT_EQ(linhaDe(m->observacao.linha).mid(c), obs.left(150));
            EXPECT_EQ(linhaDe(m->observacao.linha + 1).mid(c), obs.mid(150));
        }
        EXPECT_EQ(linhaDe(m->cab.documento.linha).mid(m->cab.documento.coluna - 1, 14), "123.456.789-09");
        EXPECT_EQ(linhaDe(m->item).mid(m->cAliq - 1), m->aliquota);
        EXPECT_EQ(linhaDe(m->resumo.linha).mid(m->resumo.coluna - 1, 8), "Nat. Op.");
        EXPECT_EQ(linhaDe(m->resumo.linha + 1).trimmed(), "") << "no record: the heading alone";
    }

    // The item area (14 lines, Quorvela 13) and the summary (8, Quorvela 10): one row more is
    // refused before any number is taken or anything written.
    struct Caso {
        const MapaResumo *mapa;
        int produtos, registros;
        bool recusa;
    };
    const Caso casos[] = {{&kTuvalcoNorte, 14, 8, false}, {&kTuvalcoNorte, 15, 0, true}, {&kTuvalcoNorte, 1, 9, true},
                          {&kQuorvela, 13, 10, false},    {&kQuorvela, 14, 0, true},     {&kQuorvela, 1, 11, true}};
    int id = 60;
    for (const Caso &c : casos) {
        ++id;
        const std::string caso = QStringLiteral("%1, %2 products, %3 records").arg(c.mapa->nome).arg(c.produtos).arg(c.registros).toStdString();
        devolucaoDeLinhas(id, 600 + id, 4, c.produtos);
        for (int k = 0; k < c.registros; ++k)
            registroIcms(8000 + id * 20 + k, id, 1202, 100 + k, 12, 12, QString());
        contador(4, 700);
        seleciona({id});
        const size_t antes = trabalhos.size();
        if (c.recusa) {
            impressora->OpcoesPreview.Preview = false;
            modal->expectClose(mrOk);
            EXPECT_THROW(c.mapa->imprime(tela, impressora), EAbort) << caso;
            EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!") << caso;
            EXPECT_EQ(trabalhos.size(), antes) << caso;
            EXPECT_EQ(situacao(id), "-/-") << caso;
            EXPECT_EQ(sequencia(4), "700") << caso;
            EXPECT_FALSE(tela->Q_Devolucao->database()->InTransaction()) << caso;
        } else {
            imprime(*c.mapa);
            EXPECT_EQ(trabalhos.size(), antes + 1) << caso;
            const int ultimo = c.mapa->item + c.produtos - 1;
            EXPECT_EQ(linhaDe(ultimo).mid(c.mapa->cDesc - 1, 15), "TRASEIRO BOVINO") << caso << ": the area's last line";
            EXPECT_EQ(linhaDe(c.mapa->resumo.linha + c.registros).mid(c.mapa->colR[0] - 1, 7), "   1202") << caso;
            EXPECT_EQ(situacao(id), "I/701") << caso;
        }
    }
}

// Palmegrine's heading; `hora` at line 14, column 126 (the workstation's time on the first sheet,
// the entry date's on a later one).
void cabecalhoPalmegrine(Pagina &p, const QString &numero, bool continuacao, const QString &hora)
{
    p.em(2, 109, "X");
    p.em(3, 124, numero);
    p.em(7, 2, "DEVOLUCAO DE VENDA");
    p.em(7, 47, "1202");
    p.em(10, 2, "Açougue Teste");          // the customer's own name
    p.em(10, 90, "12.345.678/0001-95");
    p.em(10, 125, "10/12/2026");
    p.em(12, 2, "RUA A 10");
    p.em(12, 65, "CENTRO");
    p.em(12, 104, continuacao ? "77000-000" : "77000000");
    p.em(12, 125, "11/12/2026");
    p.em(14, 2, "PALMAS");
    p.em(14, 84, "TO");
    p.em(14, 90, "290000000");
    if (!hora.isEmpty())
        p.em(14, 126, hora);
}

void inferiorPalmegrine(Pagina &p, const QString &numero, const QString &volumes, int notaSaida)
{
    p.em(42, 10, "       1.000,00");  // right 15
    p.em(42, 35, "         120,00");
    p.em(42, 72, "0,00");
    p.em(42, 99, "0,00");
    p.em(42, 114, "             1.234,50");  // right 21
    p.em(44, 10, "          50,00");
    p.em(44, 72, "0,00");
    p.em(44, 91, "          30,00");  // IPI right 15
    p.em(44, 114, "             1.300,00");
    p.em(47, 2, "TRANSPORTES RAPIDO");
    p.em(47, 81, "1");
    p.em(47, 85, "ABC1234");
    p.em(47, 107, "11222333000181");
    p.em(49, 2, "AV B 200");
    p.em(49, 64, "GURUPI");
    p.em(49, 101, "TO");
    p.em(49, 107, "2911");
    p.em(51, 4, volumes);  // the referenced notes' volumes
    p.em(51, 21, "CAIXAS");
    p.em(51, 103, "1.234,500");
    p.em(51, 126, "1.200,000");
    p.em(53, 23, "ENTRADA DEVOLUCAO REFERENTE A:");
    p.em(54, 23, QStringLiteral("NOTA FISCAL Nro. %1 EMITIDA EM: 01/12/2026").arg(notaSaida));
    p.em(62, 124, numero);
}

// The sheets of a Palmegrine return of `rows` rows of product 102 (1 box at 10,00), those of
// `comObs` with the ICMS rule's observation: 18 counted lines a sheet, 17 after a brought-forward
// line, a full sheet going on whenever rows are left.
std::vector<QString> folhasPalmegrine(int rows, const std::vector<bool> &comObs, const QString &numero, const QString &hora, int notaSaida)
{
    std::vector<QString> r;
    Pagina p;
    cabecalhoPalmegrine(p, numero, false, hora);
    int l = 20, c = 0, g = 0;
    bool k = false;
    double t = 0;
    for (int n = 0; n < rows; ++n) {
        ++l;
        if (k && t != 0) {
            p.em(l, 10, "DE TRANSPORTE .....  " + moeda(t));
            g = 1;
            k = false;
            ++l;
        }
        ++c;
        p.em(l, 1, "     102");       // right 8
        p.em(l, 10, "TRASEIRO BOVINO");
        p.em(l, 67, "000");
        p.em(l, 74, "CX");
        p.em(l, 84, "     1,000");     // "##0.000#" right 10
        p.em(l, 95, "     10,00");
        p.em(l, 115, "      10,00");   // right 11
        p.em(l, 132, "  12%");
        if (comObs[size_t(n)]) {
            ++c;
            ++l;
            p.em(l, 15, "OBS DA REGRA");
        }
        t += 10;
        if (c > 17 - g && n + 1 < rows) {
            ++l;
            p.em(l, 28, "A TRANSPORTAR....    " + moeda(t));
            for (int ln : {42, 44})
                for (int col : {14, 40, 63, 93, 123})
                    p.em(ln, col, "******");
            p.em(47, 6, QString(16, '*'));
            p.em(47, 82, "***");
            p.em(47, 87, "********");
            p.em(47, 102, "***");
            p.em(47, 114, "********");
            p.em(49, 6, QString(16, '*'));
            p.em(49, 65, QString(16, '*'));
            p.em(49, 102, "***");
            p.em(49, 114, "*********");
            p.em(51, 6, "***");
            p.em(51, 28, "*****");
            p.em(51, 103, "*******");
            p.em(51, 127, "*******");
            p.em(63, 124, numero);
            r.push_back(p.texto());
            p = Pagina();
            cabecalhoPalmegrine(p, numero, true, QString());  // an entry date without time: none
            l = 20;
            c = 0;
            k = true;
        }
    }
    inferiorPalmegrine(p, numero, "", notaSaida);
    r.push_back(p.texto());
    return r;
}

TEST_F(NotaDevolucaoNumeradaTest, PalmegrinePagesAndSheetsAsItsMapSays)
{
    // Return 1: two products by code (quantity x unit value whatever the unit), the referenced
    // note's seven volumes, the return's observation on lines 36 to 38.
    devolucaoCompleta();
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 801");
    const QString obs = QString(80, 'A') + QString(80, 'B') + QString(90, 'C');
    observacaoDaDevolucao(1, obs);
    seleciona({1});
    ex_impressao_nota_devolucao_palmegrine(tela, impressora);
    ASSERT_EQ(trabalhos.size(), size_t(1));
    ASSERT_EQ(trabalhos[0].size(), 1);
    const QString hora = trabalhos[0][0].section('\n', 13, 13).mid(125, 8);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(hora).hasMatch()) << hora.toStdString();
    Pagina p;
    cabecalhoPalmegrine(p, "123", false, hora);
    const char *const linhas[2][5] = {{"     101", "DIANTEIRO BOVINO", "KG", "    10,000", "      4,50"}, {"     102", "TRASEIRO BOVINO", "CX", "     3,000", "     20,00"}};
    const char *const totais[2] = {"      45,00", "      60,00"};
    for (int k = 0; k < 2; ++k) {
        p.em(21 + k, 1, linhas[k][0]);
        p.em(21 + k, 10, linhas[k][1]);
        p.em(21 + k, 67, "000");
        p.em(21 + k, 74, linhas[k][2]);
        p.em(21 + k, 84, linhas[k][3]);
        p.em(21 + k, 95, linhas[k][4]);
        p.em(21 + k, 115, totais[k]);
        p.em(21 + k, 132, "  12%");
    }
    p.em(36, 30, obs.left(80));
    p.em(37, 30, obs.mid(80, 80));
    p.em(38, 30, obs.mid(160, 80));  // characters 1 to 240
    inferiorPalmegrine(p, "123", "7", 5001);
    EXPECT_EQ(trabalhos[0][0], p.texto());
    EXPECT_EQ(situacao(1), "I/-") << "marked printed, no number stored";
    EXPECT_EQ(sequencia(4), "100");

    // Sheets: 18 rows one sheet; 19 two; 18 rows of which three (the last three) carry an
    // observation go on to a second sheet instead of printing over the lower blocks; 36 rows
    // three sheets (18, 17 after the brought-forward line, 1).
    struct Caso {
        int rows, comObs, folhas;
    };
    const Caso casos[] = {{18, 0, 1}, {19, 0, 2}, {18, 3, 2}, {36, 0, 3}};
    int id = 40;
    for (const Caso &c : casos) {
        ++id;
        const std::string caso = QStringLiteral("%1 rows, %2 with an observation").arg(c.rows).arg(c.comObs).toStdString();
        devolucaoDeLinhas(id, 400 + id, 4, c.rows);
        std::vector<bool> comObs(size_t(c.rows), false);
        // The rule's observation on the last rows: product 3 in a group of its own.
        if (c.comObs) {
            host("UPDATE NOVRA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 3, CODIGO_UNIDADE_MEDIDA = 'CX', DESCRICAO_FATURAMENTO = 'TRASEIRO BOVINO', CODIGO_PRODUTO = 102 "
                 "WHERE SEQUENCIAL_PRODUTO = 3");
            host("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
                 "CODIGO_SITUACAO_TRIBUTARIA) VALUES (3, 3, 1, 17, '000')");
            host("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS, OBSERVACAO) VALUES (3, 12, 'OBS DA\r\nREGRA')");
            host(QStringLiteral("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM SET SEQUENCIAL_PRODUTO = 3 WHERE ID_DEVOLUCAO_CLIENTE_ITEM >= %1").arg(id * 100 + c.rows - c.comObs));
            for (int k = c.rows - c.comObs; k < c.rows; ++k)
                comObs[size_t(k)] = true;
        }
        seleciona({id});
        trabalhos.clear();
        ex_impressao_nota_devolucao_palmegrine(tela, impressora);
        ASSERT_EQ(trabalhos.size(), size_t(1)) << caso;
        const QString h = trabalhos[0][0].section('\n', 13, 13).mid(125, 8);
        const std::vector<QString> esperadas = folhasPalmegrine(c.rows, comObs, QString::number(400 + id), h, 5000 + id);
        ASSERT_EQ(esperadas.size(), size_t(c.folhas)) << caso;
        ASSERT_EQ(trabalhos[0].size(), c.folhas) << caso;
        for (int k = 0; k < c.folhas; ++k)
            EXPECT_EQ(trabalhos[0][k], esperadas[size_t(k)]) << caso << ", sheet " << k + 1;
        for (const QString &folha : trabalhos[0])
            for (int l = 40; l <= 41; ++l)
                EXPECT_FALSE(folha.section('\n', l - 1, l - 1).contains("TRASEIRO")) << caso << ": no row on line " << l;
        EXPECT_EQ(situacao(id), "I/-") << caso;
    }
    const std::vector<QString> f19 = folhasPalmegrine(19, std::vector<bool>(19, false), "1", "", 0);
    EXPECT_EQ(f19[0].section('\n', 38, 38).mid(27, 13), "A TRANSPORTAR");
    EXPECT_EQ(f19[0].section('\n', 62, 62).mid(123), "1") << "the number on line 63 of a sheet that goes on";
    EXPECT_EQ(f19[1].section('\n', 20, 20).mid(9, 13), "DE TRANSPORTE");
    EXPECT_EQ(f19[1].section('\n', 21, 21).mid(0, 8), "     102");
}

TEST_F(NotaDevolucaoNumeradaTest, PalmegrineNumbersRatesTheEntryDatesTimeAndTheWriteBack)
{
    // The number as at most six digits; a null ICMS rate "%" alone; six referenced notes, four.
    devolucaoDeLinhas(51, 1234567, 4, 1);
    for (int k = 0; k < 5; ++k) {
        saida(670 + k, 7000 + k, 4);
        referencia(51, 670 + k);
    }
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET ALIQUOTA_ICMS = NULL WHERE ID_ITEM_GRUPO_ICMS = 1");
    seleciona({51});
    ex_impressao_nota_devolucao_palmegrine(tela, impressora);
    const QString pg = trabalhos.back()[0];
    EXPECT_EQ(pg.section('\n', 2, 2).mid(123), "234567");
    EXPECT_EQ(pg.section('\n', 61, 61).mid(123), "234567");
    EXPECT_EQ(pg.section('\n', 20, 20).mid(131), "    %");
    EXPECT_EQ(pg.section('\n', 52, 52).mid(22), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(pg.section('\n', 56, 56).mid(22), "NOTA FISCAL Nro. 7002 EMITIDA EM: 01/12/2026");
    EXPECT_EQ(pg.section('\n', 57, 57).trimmed(), "");

    // A continuation sheet shows the entry date's time of day.
    devolucaoDeLinhas(52, 123, 4, 19);
    host("UPDATE NOVRA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = TO_DATE('11/12/2026 08:15:30', 'DD/MM/YYYY HH24:MI:SS') WHERE SEQUENCIAL_NOTA_ENTRADA = 952");
    seleciona({52});
    ex_impressao_nota_devolucao_palmegrine(tela, impressora);
    ASSERT_EQ(trabalhos.back().size(), 2);
    EXPECT_EQ(trabalhos.back()[0].section('\n', 2, 2).mid(123), "123");
    EXPECT_EQ(trabalhos.back()[1].section('\n', 13, 13).mid(125), "08:15:30");

    // Written back unless the entry note is cancelled, also a return already 'I'; only once the
    // job went to the printer, and inside a caller's transaction without committing it.
    struct Caso {
        const char *devolucao, *nota, *esperado;
    };
    // A cancelled return stays cancelled.
    const Caso casos[] = {{"", "C", "-/-"}, {"I", "", "I/-"}, {"", "I", "I/-"}, {"C", "", "C/-"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.devolucao) + "/" + c.nota);
        host(QStringLiteral("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = %1 WHERE ID_DEVOLUCAO_CLIENTE = 51").arg(*c.devolucao ? QStringLiteral("'%1'").arg(c.devolucao) : QStringLiteral("NULL")));
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = %1 WHERE SEQUENCIAL_NOTA_ENTRADA = 951").arg(*c.nota ? QStringLiteral("'%1'").arg(c.nota) : QStringLiteral("NULL")));
        seleciona({51});
        ex_impressao_nota_devolucao_palmegrine(tela, impressora);
        EXPECT_EQ(situacao(51), c.esperado);
    }
    host("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL WHERE ID_DEVOLUCAO_CLIENTE = 51");
    host("UPDATE NOVRA_MAT.NOTA_ENTRADA SET SITUACAO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 951");
    falhaNoEnvio = envios + 1;
    EXPECT_THROW(ex_impressao_nota_devolucao_palmegrine(tela, impressora), Exception);
    falhaNoEnvio = 0;
    EXPECT_EQ(situacao(51), "-/-") << "a job the printer refused marks nothing";
    TDatabase *db = tela->Q_Devolucao->database();
    db->StartTransaction();
    ex_impressao_nota_devolucao_palmegrine(tela, impressora);
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(situacao(51), "I/-");
    db->Rollback();
    EXPECT_EQ(situacao(51), "-/-");
}

TEST_F(NotaDevolucaoNumeradaTest, PalmegrineRowsNeverPrintOverTheReturnsObservation)
{
    // The observation prints at column 30 of line 36 of the last sheet; rows start on line 21:
    // 15 rows end on line 35 and leave it free, 16 reach it and go on to a second sheet, the
    // total of their 16 boxes carried on line 37, the observation alone on the next sheet.
    const QString obs = QString(80, 'O');
    struct Caso {
        int rows, folhas;
    };
    int id = 55;
    for (const Caso &c : {Caso{15, 1}, Caso{16, 2}}) {
        SCOPED_TRACE(c.rows);
        ++id;
        devolucaoDeLinhas(id, 400 + id, 4, c.rows);
        observacaoDaDevolucao(id, obs);
        seleciona({id});
        trabalhos.clear();
        ex_impressao_nota_devolucao_palmegrine(tela, impressora);
        ASSERT_EQ(trabalhos.size(), size_t(1));
        const QStringList folhas = trabalhos[0];
        ASSERT_EQ(folhas.size(), c.folhas);
        const QString ultima = folhas.back();
        EXPECT_EQ(ultima.section('\n', 35, 35), QString(29, ' ') + obs) << "line 36 holds the observation alone";
        int produtos = 0;
        for (const QString &f : folhas)
            produtos += int(f.count(QStringLiteral("TRASEIRO BOVINO")));
        EXPECT_EQ(produtos, c.rows);
        if (c.folhas == 2) {
            EXPECT_EQ(folhas[0].section('\n', 35, 35).left(8), "     102") << "the sixteenth row on line 36 of the first sheet";
            EXPECT_EQ(folhas[0].section('\n', 36, 36), QString(27, ' ') + "A TRANSPORTAR....    " + moeda(10.0 * c.rows));
            EXPECT_FALSE(ultima.contains("TRASEIRO BOVINO"));
        }
        EXPECT_EQ(situacao(id), "I/-");
    }
}

// Vescadura: products reach their ICMS rule through the reference product of their material
// (its own unit, one a box) of an existing family and group; the product line names them.
class NotaDevolucaoVescaduraTest : public NotaDevolucaoNumeradaTest {
public:
    static QString coleta()
    {
        // 104 characters: the street address and the appointment telephone.
        return QStringLiteral("RUA DAS EMBALAGENS VAZIAS, 1500 - DISTRITO INDUSTRIAL - PALMAS/TO - AGENDAR PELO TELEFONE (63) 3215-0000");
    }

protected:
    void SetUp() override
    {
        NotaDevolucaoNumeradaTest::SetUp();
        sys::setSetting(QStringLiteral("vescadura/inscricao"), QStringLiteral("REG. MAPA PR-000123"));
        sys::setSetting(QStringLiteral("vescadura/coleta_embalagens"), coleta());
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.FAMILIA (CODIGO_FAMILIA, DESCRICAO) VALUES (1, 'AGRO')",
                 "INSERT INTO NOVRA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, DESCRICAO) VALUES (1, 1, 'DEFENSIVOS')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_FAMILIA, CODIGO_GRUPO) "
                 "VALUES (501, 501, 'DIANTEIRO', 'KG', 1, 1)",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_FAMILIA, CODIGO_GRUPO) "
                 "VALUES (502, 502, 'TRASEIRO', 'CX', 1, 1)",
                 "INSERT INTO NOVRA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (1, 'LINHA BOVINA PREMIUM EXTRA')",
                 "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_MATERIAL = 501, QUANTIDADE_CAIXA = 1, SEQUENCIAL_LINHA = 1 WHERE SEQUENCIAL_PRODUTO = 1",
                 "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_MATERIAL = 502, QUANTIDADE_CAIXA = 1, SEQUENCIAL_LINHA = 1 WHERE SEQUENCIAL_PRODUTO = 2",
                 "INSERT INTO NOVRA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE, CEP, UF, INSCRICAO_ESTADUAL) "
                 "VALUES (7, 'FAZENDA BOA VISTA', 'ROD TO-050 KM 12', 'PORTO NACIONAL', '77500000', 'TO', '29.111.222-3')",
                 "INSERT INTO NOVRA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, CIDADE) VALUES (8, 'SITIO ALEGRE', 'GURUPI')",
             })
            host(QString::fromUtf8(sql));
    }
    void imprime()
    {
        setup();
        ex_impressao_nota_devolucao_vescadura(tela, impressora);
    }
    // A batch of a returned item and the product movement it came back on.
    void lote(int id, int item, const QString &numero, int movimento)
    {
        host(QStringLiteral("INSERT INTO NOVRA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE, ID_DEVOLUCAO_CLIENTE_ITEM, "
                            "NUMERO_LOTE, SEQUENCIAL_CONTA_CORRENTE) VALUES (:id, :i, :n, :m)"),
             {{QStringLiteral("id"), id}, {QStringLiteral("i"), item}, {QStringLiteral("n"), numero}, {QStringLiteral("m"), movimento}});
        host(QStringLiteral("INSERT INTO NOVRA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE_PRODUTO, SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO) "
                            "VALUES (%1, %1, 2)")
                 .arg(movimento));
    }
    QString documentos(int de, int ate)
    {
        return hostList(QStringLiteral("SELECT NVL(TO_CHAR(DOCUMENTO), '-') FROM NOVRA_VEN.CONTA_CORRENTE_PRODUTO "
                                       "WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN %1 AND %2 ORDER BY SEQUENCIAL_CONTA_CORRENTE")
                            .arg(de)
                            .arg(ate));
    }
};

// The address block: the customer's, or the property's (its name, "-" and address, a blank district).
struct EnderecoVescadura {
    QString endereco, bairro, cep, cidade, uf, inscricao;
};
const EnderecoVescadura kClienteVescadura{"RUA A 10", "CENTRO", "77000000", "PALMAS", "TO", "290000000"};

// Lines 2 to 14 of the map.
void cabecalhoVescadura(Pagina &p, const EnderecoVescadura &e = kClienteVescadura, const QString &documento = "12.345.678/0001-95")
{
    p.em(2, 75, "XX");
    p.em(7, 2, "DEVOLUCAO DE VENDA");  // first 25
    p.em(7, 34, "1202");
    p.em(10, 2, "Açougue Teste");      // the customer's own name
    p.em(10, 64, documento);
    p.em(10, 87, "10/12/2026");
    p.em(12, 2, e.endereco);
    p.em(12, 48, e.bairro);
    p.em(12, 73, e.cep);
    p.em(12, 87, "11/12/2026");
    p.em(14, 2, e.cidade);
    p.em(14, 60, e.uf);
    p.em(14, 64, e.inscricao);
}

// The transport declaration: the four texts joined, six pieces of 60 and one of 40 on lines 53 on.
QStringList declaracaoVescadura()
{
    const QString t = QStringLiteral("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
                      QStringLiteral("os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor.") +
                      QStringLiteral("Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") +
                      NotaDevolucaoVescaduraTest::coleta();
    QStringList r;
    for (int k = 0; k < 7; ++k)
        r << t.mid(k * 60, k < 6 ? 60 : 40);
    return r;
}

// Lines 36 to 61 of the last sheet.
void inferiorVescadura(Pagina &p, const QString &numero, const QString &volumes, const QString &obs = QString())
{
    for (int k = 0; k < 3; ++k)
        if (!obs.mid(k * 60, 60).isEmpty())
            p.em(36 + k, 2, obs.mid(k * 60, 60));
    p.em(40, 78, "REG. MAPA PR-000123");
    p.em(42, 8, "1.000,00");   // the ICMS base
    p.em(42, 24, "120,00");    // the ICMS
    p.em(42, 50, "0,00");
    p.em(42, 70, "0,00");
    p.em(42, 82, "1.234,50");  // the products
    p.em(44, 8, "50,00");      // freight
    p.em(44, 24, "0,00");
    p.em(44, 50, "0,00");
    p.em(44, 70, "30,00");     // IPI
    p.em(44, 82, "1.300,00");
    p.em(47, 4, "TRANSPORTES RAPIDO");
    p.em(47, 58, "1");
    p.em(47, 60, "ABC1234");
    p.em(47, 75, "11222333000181");
    p.em(49, 4, "AV B 200");
    p.em(49, 48, "GURUPI");
    p.em(49, 71, "TO");
    p.em(49, 75, "2911");
    p.em(51, 10, volumes);
    p.em(51, 20, "CAIXAS");
    p.em(51, 72, "1.234,500");  // right 9
    p.em(51, 85, "1.200,000");
    const QStringList d = declaracaoVescadura();
    for (int k = 0; k < d.size(); ++k)
        p.em(53 + k, 2, d[k]);
    p.em(61, 5, numero);
}

// One row of the items: a product (code, description, total and observation) or an observation.
struct LinhaVescadura {
    bool produto;
    QString texto;  // the product's description, or the observation
    double total = 0;
    QString observacao = QString();  // the product's observation with its batches
};

// The product 102 of the fixture, one box at 10,00, its line's description after the billing one.
LinhaVescadura traseiro(const QString &obs = QString()) { return {true, "TRASEIRO BOVINO/LINHA BOVINA PREMIUM", 10, obs}; }

// The sheets of a return as the rules place its rows: the line counter from 21, a product on the
// counter's line with its observation on the next ones (55 and 100 characters), an observation row
// below the counter's line; a sheet of 15 counted lines (14 after a brought-forward total) ends
// while rows are left or sheets of the estimate (rows, plus 2 for a product observation above 30
// characters and 1 for a shorter one, over 15) are left, never over the blocks below.
std::vector<QString> folhasVescadura(const std::vector<LinhaVescadura> &linhas, const QString &numero, const QString &volumes,
                                     const QString &obsDevolucao = QString())
{
    int e = 0;
    for (const LinhaVescadura &r : linhas)
        e += 1 + (r.observacao.isEmpty() ? 0 : r.observacao.size() > 30 ? 2 : 1);
    int s = (e + 14) / 15;
    std::vector<QString> folhas;
    Pagina p;
    cabecalhoVescadura(p);
    int l = 21, c = 0, g = 0, ocupada = 0;
    bool k = false;
    double t = 0;
    // A full sheet: the total carried below its last printed line, the starred boxes, the number.
    const auto fechaFolha = [&] {
        l = std::max(l, ocupada) + 1;
        p.em(l, 28, "A TRANSPORTAR....    " + FormatFloat("##,###,##0.00", t));
        for (int ln : {42, 44})
            for (int col : {8, 24, 50, 70, 82})
                p.em(ln, col, "******");
        p.em(47, 4, QString(16, '*'));
        p.em(47, 58, "***");
        p.em(47, 60, "********");
        p.em(47, 75, "***");
        p.em(49, 4, QString(16, '*'));
        p.em(49, 48, QString(16, '*'));
        p.em(49, 71, "***");
        p.em(49, 75, "*********");
        p.em(51, 10, "***");
        p.em(51, 20, "*****");
        p.em(51, 72, "*******");
        p.em(51, 85, "*******");
        p.em(40, 78, "REG. MAPA PR-000123");
        p.em(63, 5, numero.size() > 6 ? numero.right(6) : numero);  // plain digits, the last six
        folhas.push_back(p.texto());
        p = Pagina();
        cabecalhoVescadura(p);
        l = 21, c = 0, ocupada = 0;
        --s;
        k = true;
    };
    for (size_t n = 0; n < linhas.size(); ++n) {
        const LinhaVescadura &r = linhas[n];
        ++l;
        if (k && t != 0) {
            p.em(l, 1, "DE TRANSPORTE .....  " + moeda(t));
            g = 1;
            ++l;
        }
        k = false;
        if (r.produto) {
            ++c;
            p.em(l, 2, "102");
            p.em(l, 8, r.texto.left(39));
            p.em(l, 48, "000");
            p.em(l, 53, "CX");
            p.em(l, 53, "     1,000");  // "##0.000#" right 10, after the unit at its column
            p.em(l, 65, "     10,00");
            p.em(l, 79, moeda(r.total).rightJustified(11));  // right 11
            p.em(l, 94, "12%");
            if (!r.observacao.isEmpty()) {
                ++c, ++l;
                p.em(l, 8, r.observacao.left(55));
                if (r.observacao.size() > 55) {
                    ++c, ++l;
                    p.em(l, 8, r.observacao.mid(55, 100));
                }
            }
            t += r.total;
        } else {
            ++c;
            p.em(l + 1, 2, r.texto.left(55));
            if (r.texto.size() > 55) {
                ++c, ++l;
                p.em(l + 1, 2, r.texto.mid(55, 100));
            }
            ocupada = l + 1;
        }
        if (c > 14 - g && (s > 1 || n + 1 < linhas.size()))
            fechaFolha();
    }
    // The return's observation on lines 36 on: rows that reached them leave it a sheet of its own.
    if (!obsDevolucao.isEmpty() && std::max(l, ocupada) >= 36)
        fechaFolha();
    inferiorVescadura(p, FormatFloat("000000", numero.toDouble()), volumes, obsDevolucao);
    folhas.push_back(p.texto());
    return folhas;
}

TEST_F(NotaDevolucaoVescaduraTest, VescaduraPagesAsItsMapSaysEachReturnWithItsOwnPropertyInEntryNoteOrder)
{
    // Return 1 (entry note 123): product 101 with its observation and two batches, product 102; the
    // rule's observation; note 5001 of property 7; the return's observation on lines 36 to 38.
    devolucaoCompleta();
    host("UPDATE NOVRA_VEN.PRODUTO SET OBSERVACAO = 'MANTER REFRIGERADO' WHERE SEQUENCIAL_PRODUTO = 1");
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = 'ICMS DIFERIDO' WHERE ID_ITEM_GRUPO_ICMS = 1");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 7, ID_PROPRIEDADE_RURAL = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 801");
    lote(1, 101, "L-07", 70);
    lote(2, 101, "L-08", 71);
    const QString obs = QString(60, 'A') + QString(60, 'B') + QString(70, 'C');
    observacaoDaDevolucao(1, obs);
    // Return 2 (entry note 99, so printed first): one row of note 5003, and note 5002, the first
    // by number, of property 8 (no address, CEP, UF or registration: "0").
    saida(802, 5003, 4);
    saida(803, 5002, 4);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 8, QUANTIDADE_VOLUMES = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 803");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 3 WHERE SEQUENCIAL_NOTA_SAIDA = 802");
    devolucao(2, 99, 4);
    referencia(2, 802);
    referencia(2, 803);
    item(201, 2, 802, 2, 1, 1, 10);
    seleciona({1, 2});
    imprime();
    ASSERT_EQ(trabalhos.size(), size_t(2)) << "a job of each return, in its transaction";

    // Return 2: the property of note 5002 (the first by number), its rows and the referenced notes.
    const EnderecoVescadura sitio{"SITIO ALEGRE-0", " ", "0", "GURUPI", "0", "0"};
    Pagina p2;
    cabecalhoVescadura(p2, sitio);
    p2.em(22, 2, "102");
    p2.em(22, 8, "TRASEIRO BOVINO/LINHA BOVINA PREMIUM");  // the billing description, "/", the first 20 of the line's
    p2.em(22, 48, "000");
    p2.em(22, 53, "     1,000");
    p2.em(22, 65, "     10,00");
    p2.em(22, 79, "      10,00");
    p2.em(22, 94, "12%");
    p2.em(24, 2, "ICMS DIFERIDO");                          // below the counter's line 23
    p2.em(25, 2, "DEVOLUCAO REFERENTE NF(s): 5002/5003");
    inferiorVescadura(p2, "000101", "5");                   // 3 + 2 volumes
    ASSERT_EQ(trabalhos[0].size(), 1);
    EXPECT_EQ(trabalhos[0][0].toStdString(), p2.texto().toStdString());

    // Return 1: the property of note 5001, product 101 (quantity times unit value although in KG).
    const EnderecoVescadura fazenda{"FAZENDA BOA VISTA-ROD TO-050 KM 12", " ", "77500000", "PORTO NACIONAL", "TO", "29.111.222-3"};
    Pagina p1;
    cabecalhoVescadura(p1, fazenda);
    p1.em(22, 2, "101");
    p1.em(22, 8, "DIANTEIRO BOVINO/LINHA BOVINA PREMIUM");
    p1.em(22, 48, "000");
    p1.em(22, 53, "    10,000");
    p1.em(22, 65, "      4,50");
    p1.em(22, 79, "      45,00");
    p1.em(22, 94, "12%");
    p1.em(23, 8, "MANTER REFRIGERADO     Lotes: L-07, L-08");  // comp17, the batches in their order
    p1.em(24, 2, "102");
    p1.em(24, 8, "TRASEIRO BOVINO/LINHA BOVINA PREMIUM");
    p1.em(24, 48, "000");
    p1.em(24, 53, "     3,000");
    p1.em(24, 65, "     20,00");
    p1.em(24, 79, "      60,00");
    p1.em(24, 94, "12%");
    p1.em(26, 2, "ICMS DIFERIDO");
    p1.em(27, 2, "DEVOLUCAO REFERENTE NF(s): 5001");
    inferiorVescadura(p1, "000102", "7", obs);
    ASSERT_EQ(trabalhos[1].size(), 1);
    EXPECT_EQ(trabalhos[1][0].toStdString(), p1.texto().toStdString());

    EXPECT_EQ(situacao(2), "I/101");
    EXPECT_EQ(situacao(1), "I/102");
    EXPECT_EQ(sequencia(4), "102");
    EXPECT_EQ(documentos(70, 71), "102,102") << "the batch movements carry the printed number";
}

TEST_F(NotaDevolucaoVescaduraTest, VescaduraSheetsCarryTheTotalAndNoRowRunsOverTheBlocksBelow)
{
    // Rows of product 102; the referenced notes' row last. Sixteen rows: 15 on the first sheet, the
    // total carried on line 37; on the second the brought-forward line 22, the row on 23. An
    // estimate of one sheet whose long rule observations need more: it goes on all the same.
    struct Caso {
        const char *nome;
        int rows, observacoesLongas, folhas;
        QString obsProduto;
        QString obsDevolucao = QString();  // the return's own, on lines 36 on of its last sheet
    };
    const QString obs31 = QString(31, 'O');  // two lines on the sheet, three in the estimate
    const QString obs70 = QString(70, 'P');  // three lines in both
    const QString obsDevolucao = QString(60, 'D') + QString(10, 'E');  // lines 36 and 37
    const Caso casos[] = {
        {"one row", 1, 0, 1, QString()},
        {"14 rows and the notes: one sheet", 14, 0, 1, QString()},
        {"16 rows", 16, 0, 2, QString()},
        {"30 rows", 30, 0, 3, QString()},
        {"5 rows with 70 characters of observation", 5, 0, 2, obs70},
        {"7 rows with 31 characters of observation, an estimate of two sheets", 7, 0, 2, obs31},
        {"an estimate of one sheet that does not hold its rule observations", 4, 5, 2, QString()},
        // The notes' row of 12 rows prints on line 35, of 13 on line 36: the observation's first.
        {"12 rows, the notes and the return's observation: one sheet", 12, 0, 1, QString(), obsDevolucao},
        {"13 rows, the notes and the return's observation: it goes on", 13, 0, 2, QString(), obsDevolucao},
        {"14 rows and the notes over the observation's two lines: it goes on", 14, 0, 2, QString(), obsDevolucao},
    };
    int id = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        devolucaoDeLinhas(id, 100 + id, 4, c.rows);
        host(QStringLiteral("UPDATE NOVRA_VEN.PRODUTO SET OBSERVACAO = %1 WHERE SEQUENCIAL_PRODUTO = 2")
                 .arg(c.obsProduto.isEmpty() ? QStringLiteral("NULL") : "'" + c.obsProduto + "'"));
        std::vector<LinhaVescadura> linhas;
        for (int k = 0; k < c.rows; ++k)
            linhas.push_back(traseiro(c.obsProduto));
        // Each long observation its rule's: a product of its own material, group and rule.
        for (int k = 0; k < c.observacoesLongas; ++k) {
            const int seq = 20 + k + 10 * (id - 60);
            const QString texto = QStringLiteral("OBSERVACAO DA REGRA %1 ").arg(seq) + QString(50, QChar('a' + k));
            host(QStringLiteral("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_FAMILIA, CODIGO_GRUPO) "
                                "VALUES (%1, %1, 'CX', 1, 1)")
                     .arg(seq));
            host(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, CODIGO_UNIDADE_MEDIDA, "
                                "SEQUENCIAL_GRUPO_ICMS, CODIGO_MATERIAL, QUANTIDADE_CAIXA, SEQUENCIAL_LINHA) VALUES (%1, 102, 'X', 'TRASEIRO BOVINO', 'CX', %1, %1, 1, 1)")
                     .arg(seq));
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
                                "CODIGO_SITUACAO_TRIBUTARIA) VALUES (%1, %1, 1, 17, '000')")
                     .arg(seq));
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS, OBSERVACAO) VALUES (%1, 12, :o)").arg(seq),
                 {{QStringLiteral("o"), texto}});
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (%1, %2, %3)")
                     .arg(seq * 100)
                     .arg(600 + id)
                     .arg(seq));
            item(id * 100 + 50 + k, id, 600 + id, seq, 1, 1, 10);
            linhas.push_back(traseiro());
        }
        for (int k = 0; k < c.observacoesLongas; ++k)
            linhas.push_back({false, QStringLiteral("OBSERVACAO DA REGRA %1 ").arg(20 + k + 10 * (id - 60)) + QString(50, QChar('a' + k))});
        linhas.push_back({false, QStringLiteral("DEVOLUCAO REFERENTE NF(s): %1").arg(5000 + id)});
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 1"));  // the entry note's own number
        if (!c.obsDevolucao.isEmpty())
            observacaoDaDevolucao(id, c.obsDevolucao);
        seleciona({id});
        trabalhos.clear();
        imprime();
        ASSERT_EQ(trabalhos.size(), size_t(1));
        const std::vector<QString> esperadas = folhasVescadura(linhas, QString::number(100 + id), "", c.obsDevolucao);
        ASSERT_EQ(esperadas.size(), size_t(c.folhas));
        ASSERT_EQ(trabalhos[0].size(), c.folhas);
        for (int k = 0; k < c.folhas; ++k)
            EXPECT_EQ(trabalhos[0][k].toStdString(), esperadas[size_t(k)].toStdString()) << "sheet " << k + 1;
        for (const QString &folha : trabalhos[0])
            for (int l = 39; l <= 52; ++l)
                EXPECT_FALSE(folha.section('\n', l - 1, l - 1).contains("TRASEIRO")) << "no row on line " << l;
        if (!c.obsDevolucao.isEmpty()) {
            // The last sheet's lines 36 and 37 hold the observation alone.
            EXPECT_EQ(trabalhos[0].back().section('\n', 35, 35), " " + c.obsDevolucao.left(60));
            EXPECT_EQ(trabalhos[0].back().section('\n', 36, 36), " " + c.obsDevolucao.mid(60));
        }
    }
    // The sixteen rows by the map itself.
    const std::vector<QString> f16 = folhasVescadura(std::vector<LinhaVescadura>(16, traseiro()), "123", "");
    EXPECT_EQ(f16[0].section('\n', 36, 36).mid(27), "A TRANSPORTAR....    150,00");
    EXPECT_EQ(f16[0].section('\n', 62, 62).mid(4), "123");
    EXPECT_EQ(f16[1].section('\n', 21, 21), "DE TRANSPORTE .....  150,00");
    EXPECT_EQ(f16[1].section('\n', 22, 22).mid(1, 3), "102");
}

TEST_F(NotaDevolucaoVescaduraTest, VescaduraNumbersEachReturnAndMarksItsBatchMovementsInTheWriteBack)
{
    // Each case: a fresh return 70 of one row, its item's two batch movements.
    struct Caso {
        const char *nome;
        int controla;
        const char *devolucao, *tipo, *nota;
        int contador, numero;
        const char *linha61, *situacao, *sequencia, *documentos;
    };
    const Caso casos[] = {
        {"numbered", 0, "", "", "", 100, 555, "000101", "I/101", "101", "101,101"},
        {"already printed", 0, "I", "", "", 100, 555, "000555", "I/-", "100", "-,-"},
        {"kind T", 0, "", "T", "", 100, 555, "000555", "I/-", "100", "555,555"},
        {"the configuration controls the form", 1, "", "", "", 100, 555, "000555", "I/-", "100", "555,555"},
        {"cancelled entry note: no number", 0, "", "", "C", 100, 555, "000555", "I/-", "100", "555,555"},
        {"cancelled return", 0, "C", "", "", 100, 555, "000555", "C/-", "100", "-,-"},
        {"six zeros skipped", 0, "", "", "", 999999, 555, "1000001", "I/1000001", "1000001", "1000001,1000001"},
        {"999999 stays", 0, "", "", "", 999998, 555, "999999", "I/999999", "999999", "999999,999999"},
        {"a number of seven digits", 1, "", "", "", 100, 1234567, "1234567", "I/-", "100", "1234567,1234567"},
    };
    int id = 80;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = %1").arg(c.controla));
        contador(4, c.contador);
        devolucaoDeLinhas(id, c.numero, 4, 1, 10, QString::fromLatin1(c.devolucao));
        if (*c.tipo)
            host(QStringLiteral("UPDATE NOVRA_VEN.DEVOLUCAO_CLIENTE SET TIPO_NOTA = '%1' WHERE ID_DEVOLUCAO_CLIENTE = %2").arg(c.tipo).arg(id));
        if (*c.nota)
            situacaoNota(id, c.nota);
        lote(id * 10, id * 100, "L1", id * 10);
        lote(id * 10 + 1, id * 100, "L2", id * 10 + 1);
        seleciona({id});
        trabalhos.clear();
        imprime();
        ASSERT_EQ(trabalhos.size(), size_t(1));
        EXPECT_EQ(trabalhos[0][0].section('\n', 60, 60).mid(4), c.linha61);
        EXPECT_EQ(situacao(id), c.situacao);
        EXPECT_EQ(sequencia(4), c.sequencia);
        EXPECT_EQ(documentos(id * 10, id * 10 + 1), c.documentos);
    }

    // On a sheet that goes on the number is plain digits on line 63, the last six of a longer one.
    host("UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 1");
    for (int numero : {123, 1234567}) {
        ++id;
        devolucaoDeLinhas(id, numero, 4, 16);
        seleciona({id});
        trabalhos.clear();
        imprime();
        ASSERT_EQ(trabalhos[0].size(), 2);
        const QString esperado = QString::number(numero).right(6);
        EXPECT_EQ(trabalhos[0][0].section('\n', 62, 62).mid(4), esperado);
        EXPECT_EQ(trabalhos[0][1].section('\n', 60, 60).mid(4), FormatFloat("000000", numero));
    }
}

TEST_F(NotaDevolucaoVescaduraTest, AFailureAfterTheLockLeavesSequenceReturnAndBatchesAndACancelWritesNothing)
{
    devolucaoDeLinhas(91, 555, 4, 1);
    lote(1, 9100, "L1", 910);
    seleciona({91});
    // The printer refuses the job after the number was taken under the lock.
    falhaNoEnvio = envios + 1;
    EXPECT_THROW(imprime(), Exception);
    falhaNoEnvio = 0;
    EXPECT_EQ(situacao(91), "-/-");
    EXPECT_EQ(sequencia(4), "100");
    EXPECT_EQ(documentos(910, 910), "-");
    EXPECT_EQ(travaNaOutra(4), "") << "the lock was given back";
    devolve();

    // The set-up dialog cancelled: no job, nothing numbered or written.
    trabalhos.clear();
    setup(false, mrCancel);
    ex_impressao_nota_devolucao_vescadura(tela, impressora);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(situacao(91), "-/-");
    EXPECT_EQ(sequencia(4), "100");

    // Inside a caller's transaction: written in a savepoint of it, never committed by the layout.
    TDatabase *db = tela->Q_Devolucao->database();
    db->StartTransaction();
    imprime();
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(situacao(91), "I/101");
    EXPECT_EQ(documentos(910, 910), "101");
    db->Rollback();
    EXPECT_EQ(situacao(91), "-/-");
    EXPECT_EQ(documentos(910, 910), "-");
}

TEST_F(NotaDevolucaoVescaduraTest, AFileChosenInTheSetUpTakesTheJobOfEveryReturnOneAfterTheOther)
{
    // Two returns (entry notes 300 and 301) numbered 101 and 102: their jobs, one a return, both
    // in the file the set-up named, in entry-note order, and none in the print queue.
    devolucaoDeLinhas(97, 300, 4, 1);
    devolucaoDeLinhas(98, 301, 4, 1);
    seleciona({97, 98});
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("vescadura.prn");
    modal->expect([&](TForm *f) {
        auto *d = qobject_cast<TPrintSetupForm *>(f);
        d->CK_Arquivo->setChecked(true);
        d->E_Arquivo->SetText(arquivo);
        return mrOk;
    });
    ex_impressao_nota_devolucao_vescadura(tela, impressora);
    EXPECT_TRUE(trabalhos.empty()) << "nothing in the print queue";
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dados = f.readAll();
    EXPECT_EQ(dados.count("Declaramos que o(s) produto(s)"), 2) << "each return's last sheet";
    const qsizetype primeira = dados.indexOf("000101"), segunda = dados.indexOf("000102");
    EXPECT_GE(primeira, 0);
    EXPECT_GT(segunda, primeira);
    EXPECT_EQ(situacao(97), "I/101");
    EXPECT_EQ(situacao(98), "I/102");
}

TEST_F(NotaDevolucaoVescaduraTest, NoReferencedNoteNoZerosRowRatesAndThePersonsMask)
{
    // A return without referenced note has no rows at all: no product line of zeros.
    devolucao(95, 300, 4);
    seleciona({95});
    imprime();
    ASSERT_EQ(trabalhos.size(), size_t(1));
    Pagina p;
    cabecalhoVescadura(p);
    inferiorVescadura(p, "000101", "");
    EXPECT_EQ(trabalhos[0][0].toStdString(), p.texto().toStdString());

    // A rule without a rate prints the sign alone; a person's tax number 999.999.999-99.
    devolucaoDeLinhas(96, 301, 4, 1);
    host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET ALIQUOTA_ICMS = NULL WHERE ID_ITEM_GRUPO_ICMS = 1");
    host("UPDATE NOVRA_FIN.CLIENTE SET TIPO_PESSOA = 'F', CGC = '12345678901' WHERE CODIGO_CLIENTE = 10");
    seleciona({96});
    trabalhos.clear();
    imprime();
    const QString pg = trabalhos[0][0];
    EXPECT_EQ(pg.section('\n', 21, 21).mid(93), "%");
    EXPECT_EQ(pg.section('\n', 9, 9).mid(63, 14), "123.456.789-01");
}

// Entries the host calls with its screen and printer, never reached through a configured name.
TEST(ExportacoesDevolucao, PalmegrineAndVescaduraAreHostEntriesOnly)
{
    const QStringList nomes = ExportacoesHost();
    for (const char *e : {"ex_impressao_nota_devolucao_palmegrine", "ex_impressao_nota_devolucao_vescadura"})
    {
        EXPECT_TRUE(nomes.contains(QLatin1String(e))) << e;
        EXPECT_FALSE(ExportacoesImpressao().contains(QLatin1String(e))) << e;
    }
}

// The demo's Vescadura returns of company 7, printed from its screen as the map places them: each
// with the property of its own referenced note, the batches after their product, the rule's
// observation and the referenced notes as rows; numbered from the company's counter 30499 in
// entry-note order, and the movements the batches of 92141 came back on carrying its number.
TEST(NotaDevolucaoVescaduraDemo, TheDemosReturnsPrintWithTheirPropertiesAndBatchesAndMarkTheirMovements)
{
    TestDatabase database{true};
    ScopedDialogs dialogs;
    ScopedModal modal;
    struct Modulo {
        Modulo() { LibInit(); }
        ~Modulo() { LibExit(); }
    } modulo;
    database.writeSessionRows(database.connectionParams());
    DBSync(nullptr, database.host().Handle());
    const QString registro = QStringLiteral("REG. MAPA TO-000457");
    const QString coleta = QStringLiteral("RUA DAS EMBALAGENS VAZIAS, 1500 - GURUPI/TO");
    sys::setSetting(QStringLiteral("vescadura/inscricao"), registro);
    sys::setSetting(QStringLiteral("vescadura/coleta_embalagens"), coleta);
    auto *tela = new TF_Devolucao_Nota_Saida;
    std::vector<QStringList> trabalhos;
    const TRDprint::SpoolFunction guardado = TRDprint::Spooler();
    TRDprint::Spooler() = [&](const QString &, const QString &, const QByteArray &) {
        QStringList folhas;
        for (int k = 1; k <= tela->RDprint1->PageCount(); ++k)
            folhas << tela->RDprint1->PageText(k);
        trabalhos.push_back(folhas);
    };
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 92142);
    InsereClausulaIn(0, 92141);
    modal->expect([](TForm *) { return mrOk; });
    ex_impressao_nota_devolucao_vescadura(tela, tela->RDprint1);
    TRDprint::Spooler() = guardado;
    delete tela;

    const QString emissao = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString entrada = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    struct Propriedade {
        QString endereco, cep, cidade, inscricao;
    };
    // Lines 2 to 14: the customer, the property's name, "-" and address, a blank district.
    const auto cabecalho = [&](Pagina &p, const Propriedade &pr) {
        p.em(2, 75, "XX");
        p.em(7, 2, QStringLiteral("Devolução de venda"));
        p.em(7, 34, "1202");
        p.em(10, 2, QStringLiteral("Cooperativa Agropecuária Vale do Javaés"));
        p.em(10, 64, "07.341.287/0001-50");
        p.em(10, 87, emissao);
        p.em(12, 2, pr.endereco);
        p.em(12, 48, " ");
        p.em(12, 73, pr.cep);
        p.em(12, 87, entrada);
        p.em(14, 2, pr.cidade);
        p.em(14, 60, "TO");
        p.em(14, 64, pr.inscricao);
    };
    // A product row: code, description (first 39), CST, the unit overwritten by the quantity
    // ("##0.000#" right 10), unit value (right 10), total (right 11), the rule's 12 %.
    const auto produto = [](Pagina &p, int l, const QString &codigo, const QString &descricao, const QString &qtd, const QString &unit,
                            const QString &total) {
        p.em(l, 2, codigo);
        p.em(l, 8, descricao.left(39));
        p.em(l, 48, "020");
        p.em(l, 53, "LT");
        p.em(l, 53, qtd.rightJustified(10));
        p.em(l, 65, unit.rightJustified(10));
        p.em(l, 79, total.rightJustified(11));
        p.em(l, 94, "12%");
    };
    const QString regra = QStringLiteral("BASE DE CALCULO DO ICMS REDUZIDA EM 60% - CONVENIO ICMS 100/97");
    const QString declaracao = QStringLiteral("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
                               QStringLiteral("os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor.") +
                               QStringLiteral("Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") + coleta;
    // Lines 40 to 61: no carrier (the producer's own), the volumes of the referenced notes.
    const auto inferior = [&](Pagina &p, const QString &base, const QString &icms, const QString &total, const QString &volumes,
                              const QString &bruto, const QString &liquido, const QString &numero) {
        p.em(40, 78, registro);
        p.em(42, 8, base);
        p.em(42, 24, icms);
        p.em(42, 50, "0,00");
        p.em(42, 70, "0,00");
        p.em(42, 82, total);
        p.em(44, 8, "0,00");   // freight
        p.em(44, 24, "0,00");
        p.em(44, 50, "0,00");
        p.em(44, 70, "0,00");  // IPI
        p.em(44, 82, total);
        p.em(47, 4, "O PROPRIO");
        p.em(47, 58, "1");
        p.em(51, 10, volumes);
        p.em(51, 20, "GALOES");
        p.em(51, 72, bruto.rightJustified(9));
        p.em(51, 85, liquido.rightJustified(9));
        for (int k = 0; k < 7; ++k)
            p.em(53 + k, 2, declaracao.mid(k * 60, k < 6 ? 60 : 40));
        p.em(61, 5, numero);
    };

    // 92141 (entry note 4141) first: two products, the first with its observation and two
    // batches (57 characters: 55 and 2), the second with its batch alone; the rule's observation
    // (62 characters) below the counter's line 27, the referenced note below line 29.
    Pagina p1;
    cabecalho(p1, {QStringLiteral("Fazenda Lagoa Azul-Rodovia TO-255 km 40"), "77493-000", QStringLiteral("Lagoa da Confusão"), "29.404.117-0"});
    produto(p1, 22, "2141", QStringLiteral("HERBICIDA ATRAZINA 500 SC/Proteção de cultivos"), "4,000", "62,50", "250,00");
    const QString obs1 = QStringLiteral("PRODUTO PERIGOSO ONU 2763     Lotes: AT2610-15, AT2611-02");
    p1.em(23, 8, obs1.left(55));
    p1.em(24, 8, obs1.mid(55));
    produto(p1, 25, "2142", QStringLiteral("FUNGICIDA AZOXISTROBINA/Proteção de cultivos"), "2,000", "148,00", "296,00");
    p1.em(26, 8, "Lotes: AZ2609-30");
    p1.em(28, 2, regra.left(55));
    p1.em(29, 2, regra.mid(55));
    p1.em(30, 2, "DEVOLUCAO REFERENTE NF(s): 1241");
    const QString obsDevolucao = QStringLiteral("Produtor desistiu da aplicação nesta safra; embalagens lacradas conferidas no recebimento.");
    for (int k = 0; k < 3; ++k)
        if (!obsDevolucao.mid(k * 60, 60).isEmpty())
            p1.em(36 + k, 2, obsDevolucao.mid(k * 60, 60));
    inferior(p1, "218,40", "26,21", "546,00", "6", "6,900", "6,300", "030500");  // base and ICMS of the entry note's tax line

    // 92142 (entry note 4142): one product without batch, of the second note's property.
    Pagina p2;
    cabecalho(p2, {QStringLiteral("Sítio Boa Esperança-Estrada Vicinal 7"), "77470-000", QStringLiteral("Formoso do Araguaia"), "29.404.118-8"});
    produto(p2, 22, "2141", QStringLiteral("HERBICIDA ATRAZINA 500 SC/Proteção de cultivos"), "5,000", "62,50", "312,50");
    p2.em(23, 8, "PRODUTO PERIGOSO ONU 2763");
    p2.em(25, 2, regra.left(55));
    p2.em(26, 2, regra.mid(55));
    p2.em(27, 2, "DEVOLUCAO REFERENTE NF(s): 1242");
    inferior(p2, "125,00", "15,00", "312,50", "5", "5,600", "5,250", "030501");
    p2.em(47, 58, "2");  // freight by the recipient

    ASSERT_EQ(trabalhos.size(), size_t(2)) << "a job of each return";
    ASSERT_EQ(trabalhos[0].size(), 1);
    ASSERT_EQ(trabalhos[1].size(), 1);
    EXPECT_EQ(trabalhos[0][0].toStdString(), p1.texto().toStdString());
    EXPECT_EQ(trabalhos[1][0].toStdString(), p2.texto().toStdString());

    const auto lista = [&](const char *sql) {
        QStringList r;
        for (const auto &row : database.host().connection().execute(QString::fromLatin1(sql), db::ParamList()).result.rows)
            r << row.at(0).toString();
        return r.join(QLatin1Char(','));
    };
    EXPECT_EQ(lista("SELECT SITUACAO || '/' || TO_CHAR(NUMERO_NOTA_ENTRADA) FROM NOVRA_VEN.DEVOLUCAO_CLIENTE "
                    "WHERE ID_DEVOLUCAO_CLIENTE IN (92141, 92142) ORDER BY ID_DEVOLUCAO_CLIENTE"),
              "I/30500,I/30501");
    EXPECT_EQ(lista("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 7"), "30501");
    EXPECT_EQ(lista("SELECT SEQUENCIAL_CONTA_CORRENTE || '=' || NVL(TO_CHAR(DOCUMENTO), '-') FROM NOVRA_VEN.CONTA_CORRENTE_PRODUTO "
                    "WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN 921410 AND 921413 ORDER BY SEQUENCIAL_CONTA_CORRENTE"),
              "921410=-,921411=30500,921412=30500,921413=30500")
        << "the batches of 92141 only";
}


}  // namespace
