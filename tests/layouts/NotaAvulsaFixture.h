#pragma once
// The stand-alone invoice forms' test fixture: the host's manual-invoice screen with its printer
// and print dialog, the spooler stand-in that takes the jobs, a client, a carrier and the note,
// item, title and tax rows the forms print, and the page model the golden pages are built on.
#include "BillingFixture.h"
#include "OutraEstacao.h"
#include "db/DatabaseError.h"
#include "layouts/NotaAvulsaTexto.h"
#include "layouts/U_Nota_Avulsa.h"
#include "module/ExportacaoModulo.h"
#include "print/PrintDialogs.h"
#include "print/TextPrinter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using layout::Pos;

// A page as the form expects it: texts placed at their line and column over a blank page; a later
// text replaces what it covers, and the right edge cuts.
class Pagina {
public:
    Pagina(int linhas, int colunas) : m_linhas(size_t(linhas), QString(colunas, QLatin1Char(' '))) {}
    void em(int linha, int coluna, const QString &texto)
    {
        QString &l = m_linhas[size_t(linha - 1)];
        const QString t = texto.left(std::max<qsizetype>(0, l.size() - (coluna - 1)));
        l.replace(coluna - 1, t.size(), t);
    }
    QString texto() const
    {
        QStringList ls;
        for (QString l : m_linhas) {
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            ls << l;
        }
        while (!ls.isEmpty() && ls.last().isEmpty())
            ls.removeLast();
        return ls.join(QLatin1Char('\n'));
    }

private:
    std::vector<QString> m_linhas;
};

// The classification legend's entries from a line: side by side at the given columns, then on
// the next lines at the same ones; `ate` entries at most (0: all).
inline void legendaEm(Pagina &p, const QStringList &legenda, int linha, const std::vector<int> &colunas, int ate)
{
    const int n = int(colunas.size());
    for (int i = 0; i < legenda.size() && (ate == 0 || i < ate); ++i)
        p.em(linha + i / n, colunas[size_t(i % n)], legenda[i]);
}

inline QString direita(const QString &t, int largura) { return t.size() >= largura ? t : QString(largura - t.size(), QLatin1Char(' ')) + t; }
// A field right-aligned in `largura` positions from `coluna`, placed by its characters: its
// leading blanks cover nothing.
inline void alinhadoEm(Pagina &p, int l, int coluna, const QString &t, int largura) { p.em(l, coluna + std::max(0, largura - int(t.size())), t); }

// The server's time printed at a place, blanked so the page compares whatever the clock.
inline QString semHora(const QString &pagina, int linha, int coluna, int largura)
{
    QStringList ls = pagina.split(QLatin1Char('\n'));
    QString &l = ls[linha - 1];
    const QString hora = l.mid(coluna - 1, largura);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d(:\\d\\d)?$")).match(hora).hasMatch()) << hora.toStdString();
    l.replace(coluna - 1, largura, QString(largura, QLatin1Char(' ')));
    while (l.endsWith(QLatin1Char(' ')))
        l.chop(1);
    return ls.join(QLatin1Char('\n'));
}

class NotaAvulsaTest : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        for (const char *sql : {
                 "UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 1",
                 "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('TO', 'Tocantins', 17)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, FONE, "
                 "INSCRICAO_ESTADUAL, CNPJ_CPF, ATIVA) VALUES (10, 1010, 'ACOUGUE TESTE', 'RUA A', '10', 'CENTRO', '77000000', 'PALMAS', 'TO', "
                 "'6332150000', '290000000', '12.345.678/0001-95', 1)",
                 "UPDATE NOVRA_FIN.CLIENTE SET CGC = '12345678000195', TIPO_PESSOA = 'J' WHERE CODIGO_CLIENTE = 10",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, ENDERECO, CIDADE, UF, INSCRICAO_ESTADUAL) "
                 "VALUES (1, 'TRANSPORTES RIO', '99888777000166', 'AV B', 'GURUPI DO NORTE DO TOCANTINS', 'TO', '29111')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO) "
                 "VALUES ('S', 5102, 'Venda de mercadoria adquirida de terceiros')",
                 "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO, CODIGO_CLASSIFICACAO) "
                 "VALUES (1, '02012010', 'Carne', 'A')",
                 "UPDATE NOVRA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1, SEQUENCIAL_GRUPO_ICMS = 1 WHERE CODIGO_PRODUTO = 101",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
                 "CODIGO_SITUACAO_TRIBUTARIA) VALUES (1, 1, 1, 17, '000')",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS, OBSERVACAO) VALUES (1, 12, 'ICMS CONFORME RICMS')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 120)",
             })
            host(QString::fromUtf8(sql));
        empresaDaSessao(1);
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &d) {
            if (falhaImpressao)
                throw Exception(QStringLiteral("Impressora desligada"));
            if (duranteImpressao)
                duranteImpressao();
            trabalhos.push_back(d);
        };
        tela = new TF_Nota_Avulsa;
    }
    void TearDown() override
    {
        delete tela;
        TRDprint::Spooler() = salvo;
        segunda.reset();
        BillingFixture::TearDown();
    }

    void nota(int seq, int numero, int empresa = 1, const QString &colunas = QString(), const QString &valores = QString())
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, ORIGEM, SITUACAO, "
                            "DATA_EMISSAO, DATA_SAIDA, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_NATUREZA_OPERACAO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, "
                            "FRETE, TOTAL_PRODUTOS, VALOR_TOTAL, VALOR_IPI, PLACA_VEICULO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PESO_BRUTO, "
                            "PESO_LIQUIDO%4) VALUES (%1, %2, %3, 10, 'M', 'D', TO_DATE('16/12/2026', 'DD/MM/YYYY'), TO_DATE('17/12/2026', 'DD/MM/YYYY'), "
                            "1, 5102, 1, 'F', 30, 1255, 2287.5, 2.5, 'ABC1234', 3, 'CAIXAS', 130.5, 122%5)")
                 .arg(seq)
                 .arg(numero)
                 .arg(empresa)
                 .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas, valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }
    // The legend's entries as the database lists them: the distinct classification code and NCM
    // of the products of all the note's item rows, both joins outer, in no order of their own;
    // each entry is the code, "-" and the NCM.
    QStringList legendaDoBanco(int nota)
    {
        QStringList entradas;
        const auto r = host(QStringLiteral("SELECT DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, CF.codigo_ncm Classificacao_Fiscal\n"
                                           "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO I\n"
                                           "  LEFT JOIN NOVRA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
                                           "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
                                           " WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota"),
                            {{QStringLiteral("nota"), nota}});
        for (const auto &l : r.result.rows)
            entradas << l.at(0).toString() + QLatin1Char('-') + l.at(1).toString();
        return entradas;
    }
    void item(int id, int nota, const char *tipo, const QVariant &codigo, const QString &descricao, double quantidade, double peso, double unitario,
              double total, double irrf = 0, double icms = 12, double ipi = 0, const QString &cst = QStringLiteral("000"),
              const QString &unidade = QStringLiteral("KG"))
    {
        insereLinha(QStringLiteral("NOVRA_MAT.ITEM_NOTA_SERVICO"),
                   {{QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), id},
                    {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota},
                    {QStringLiteral("TIPO"), QString::fromLatin1(tipo)},
                    {QStringLiteral("CODIGO_PRODUTO"), codigo},
                    {QStringLiteral("DESCRICAO"), descricao},
                    {QStringLiteral("QUANTIDADE"), quantidade},
                    {QStringLiteral("PESO"), peso},
                    {QStringLiteral("VALOR_UNITARIO"), unitario},
                    {QStringLiteral("VALOR_TOTAL"), total},
                    {QStringLiteral("IRRF"), irrf},
                    {QStringLiteral("ICMS"), icms},
                    {QStringLiteral("IPI"), ipi},
                    {QStringLiteral("ISS"), QString::fromLatin1(tipo) == QLatin1String("S") ? QVariant(5) : QVariant()},
                    {QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), cst},
                    {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), unidade}});
    }
    void titulo(int id, int nota, const QString &numero, const QString &vencimento, double valor)
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, "
                            "SEQUENCIAL_ESPECIE_TITULO) VALUES (%1, 10, '%2', TO_DATE('%3', 'DD/MM/YYYY'), %4, 1)")
                 .arg(id)
                 .arg(numero, vencimento)
                 .arg(valor));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2)")
                 .arg(id)
                 .arg(nota));
    }
    void tributo(int id, int nota, int tipo, double base, double aliquota, double imposto, const QString &obs = QString())
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, "
                            "TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES (%1, %2, 5102, %3, 1, %4, %5, %6, %7)")
                 .arg(id)
                 .arg(nota)
                 .arg(tipo)
                 .arg(base)
                 .arg(aliquota)
                 .arg(imposto)
                 .arg(obs.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + obs + QLatin1Char('\'')));
    }

    // The print dialog of the screen: confirmed or cancelled.
    void dialogo(bool confirma = true) { modal->expectClose(confirma ? mrOk : mrCancel); }
    // The preview: printed from its print button, or closed.
    void preview(bool imprime)
    {
        modal->expect([imprime](TForm *f) {
            if (imprime)
                qobject_cast<TReportPreviewForm *>(f)->B_Imprimir->Click();
            return mrCancel;
        });
    }
    void imprime(TF_Nota_Avulsa::Exportacao exportacao, const QVariantList &notas)
    {
        erro.clear();
        try {
            tela->ImprimeNotas(notas, exportacao);
        } catch (const EAbort &) {
            erro = QStringLiteral("abort");
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    QString estado(int seq)
    {
        return hostScalar(QStringLiteral("SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(seq)).toString();
    }
    QString titulos(int nota)
    {
        return hostList(QStringLiteral("SELECT T.NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                       "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = %1 "
                                       "ORDER BY T.SEQUENCIAL_TITULO_RECEBER")
                            .arg(nota));
    }
    int sequencia(int empresa = 1)
    {
        return hostScalar(QStringLiteral("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = %1").arg(empresa)).toInt();
    }
    QString pagina(int p) { return tela->RDprint->PageText(p); }
    // The text at a line and column of a page, `largura` characters (empty past its last line).
    QString em(int p, int linha, int coluna, int largura)
    {
        const QStringList l = pagina(p).split(QLatin1Char('\n'));
        return linha <= l.size() ? l[linha - 1].mid(coluna - 1, largura) : QString();
    }
    // Every page's text, to count what printed.
    QString todas()
    {
        QString t;
        for (int p = 1; p <= tela->RDprint->PageCount(); ++p)
            t += pagina(p) + QLatin1Char('\n');
        return t;
    }

    // Another workstation's session on the same database.
    TDatabase &outraEstacao()
    {
        segunda = AbreOutraEstacao(database);
        return *segunda;
    }

    // The one-page note of the products and services forms' goldens: note 121 with a body
    // observation and additional data, its ICMS tax line, two titles, two products of 10,00 and
    // 245,00 and a service of 1000,00 with 1.5% withheld income tax.
    void notaDeUmaPagina()
    {
        nota(7001, 121, 1, QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"), QStringLiteral("'ENTREGA NA DOCA 3', 'PEDIDO 55'"));
        tributo(1, 7001, 1, 1205, 12, 144.6);
        titulo(900, 7001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 500);
        titulo(901, 7001, QStringLiteral("000455-2"), QStringLiteral("10/02/2027"), 755.5);
        item(10, 7001, "P", 101, QStringLiteral("DIANTEIRO"), 1, 10, 10, 10);
        item(11, 7001, "P", 101, QStringLiteral("TRASEIRO"), 1, 10, 245, 245);
        item(20, 7001, "S", QVariant(), QStringLiteral("FRETE DE CARGA"), 1, 0, 1000, 1000, 1.5);
    }

    // The printer's own set-up confirmed with its preview box as given.
    void configura(bool preview)
    {
        modal->expect([preview](TForm *f) {
            qobject_cast<TPrintSetupForm *>(f)->CK_Preview->setChecked(preview);
            return mrOk;
        });
    }

    // Note 7001 alone with so many short products and services (the item loop's cases), each
    // description told apart by its number.
    void produtosEServicos(int produtos, int servicos)
    {
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        nota(7001, 121);
        for (int i = 0; i < produtos; ++i)
            item(100 + i, 7001, "P", 101, QStringLiteral("PRODUTO%1X").arg(i, 2, 10, QLatin1Char('0')), 1, 1, 1, 1);
        for (int i = 0; i < servicos; ++i)
            item(200 + i, 7001, "S", QVariant(), QStringLiteral("SERVICO%1X").arg(i, 2, 10, QLatin1Char('0')), 1, 0, 1, 1);
    }
    // Every product and service row of those printed exactly once over the run's pages.
    void cadaLinhaUmaVez(int produtos, int servicos)
    {
        const QString t = todas();
        for (int i = 0; i < produtos; ++i)
            EXPECT_EQ(t.count(QStringLiteral("PRODUTO%1X").arg(i, 2, 10, QLatin1Char('0'))), 1) << produtos << "/" << servicos << " product " << i;
        for (int i = 0; i < servicos; ++i)
            EXPECT_EQ(t.count(QStringLiteral("SERVICO%1X").arg(i, 2, 10, QLatin1Char('0'))), 1) << produtos << "/" << servicos << " service " << i;
    }

    TF_Nota_Avulsa *tela = nullptr;
    TRDprint::SpoolFunction salvo = TRDprint::Spooler();
    std::vector<QByteArray> trabalhos;
    bool falhaImpressao = false;
    std::function<void()> duranteImpressao;
    std::unique_ptr<TDatabase> segunda;
    QString erro;
};

}  // namespace
