#pragma once
// The certificate and permit form's test fixture: a note of company 1 (number 700) and one of
// company 2 with the same number, their items, the form opened on a note as the workspace leaves
// it, the printed pages, and an expected page written text by text at its line and column.
#include "BillingFixture.h"
#include "framework/U_NumEdit.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "print/TextPrinter.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace teste_certificado {

using Form = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

inline const char *kMeses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

// Brazilian number formats of the forms: ",0.000" and ",0.00".
inline QString milhar(double v, int decimais)
{
    QString s = QString::number(v, 'f', decimais);
    QString inteiro = s.section('.', 0, 0), fracao = s.section('.', 1, 1);
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, '.');
    return inteiro + ',' + fracao;
}
inline QString direita(const QString &s, int largura) { return QString(std::max(0, largura - int(s.size())), ' ') + s; }

// A line and a column.
struct L {
    int l, c;
};

// An expected page: texts at a line and column, a later one over an earlier one.
struct Pagina {
    std::map<int, QString> linhas;
    void put(int l, int c, const QString &t)
    {
        QString &s = linhas[l];
        if (s.size() < c - 1 + t.size())
            s = s.leftJustified(c - 1 + int(t.size()), ' ');
        s.replace(c - 1, t.size(), t);
    }
    void put(L p, const QString &t) { put(p.l, p.c, t); }
    QString texto() const
    {
        QStringList out;
        const int ultima = linhas.empty() ? 0 : linhas.rbegin()->first;
        for (int l = 1; l <= ultima; ++l) {
            auto it = linhas.find(l);
            QString s = it == linhas.end() ? QString() : it->second;
            while (s.endsWith(' '))
                s.chop(1);
            out << s;
        }
        return out.join('\n');
    }
};

// The page the form sets for the export: its columns and pitch. A text is cut at the page's right
// edge by the width of its own font (17 cpi for [comp17], the page's pitch for [normal]); a text
// starting past the last column is not printed.
struct Folha {
    int colunas;
    double cpi;
};
inline constexpr double k17 = 120.0 / 7.0;  // condensed pica

struct PaginaEsperada : Pagina {
    Folha folha;
    explicit PaginaEsperada(Folha f) : folha(f) {}
    void escreve(int l, int c, const QString &t, bool normal = false)
    {
        if (t.isEmpty() || c > folha.colunas)
            return;
        const int cabe = std::max(1, int(std::floor((folha.colunas - c + 1) * (normal ? folha.cpi : k17) / folha.cpi + 1e-9)));
        put(l, c, t.left(cabe));
    }
    void escreve(L p, const QString &t, bool normal = false) { escreve(p.l, p.c, t, normal); }
};

struct Item {
    QString descricao;
    double peso, qtd;
    QString volume;
};

class CertificadoSanitarioTest : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        host("UPDATE NOVRA_FIS.EMPRESA SET CIDADE = 'Araguaína', ENDERECO = 'Rod. BR-153 km 10', SIF = '1234', ESTABELECIMENTO_ORIGEM = 'FRIGORIFICO TESTE' WHERE CODIGO_EMPRESA = 1");
        host("UPDATE NOVRA_FIS.EMPRESA SET CIDADE = 'Rio Verde', SIF = '5678' WHERE CODIGO_EMPRESA = 2");
        host("UPDATE NOVRA_FIN.CLIENTE SET CIDADE = 'Palmas', ENDERECO = 'Rua A', NUMERO = '10' WHERE CODIGO_CLIENTE = 10");
        host("UPDATE NOVRA_FIN.CLIENTE SET CIDADE = 'Imperatriz', ENDERECO = 'Rua B', NUMERO = '20' WHERE CODIGO_CLIENTE = 11");
        host("UPDATE NOVRA_VEN.PARAMETROS SET SERIE_CERTIFICADO = '2', GRAUS_CERTIFICADO = '5', VIAS_CERTIFICADO = 3, INFORMAR_NUMERO_SIF = 1 WHERE CODIGO_EMPRESA = 1");
        host("UPDATE NOVRA_VEN.PARAMETROS SET INFORMAR_NUMERO_SIF = 1 WHERE CODIGO_EMPRESA = 2");
        // 101 edible with a certificate description; 102 inedible; 103 edible.
        host("UPDATE NOVRA_VEN.PRODUTO SET DESCRICAO_CERTIFICADO = 'CARNE BOVINA DIANTEIRO', ESPECIE_VOLUME = 'CAIXAS', COMESTIVEL = 1 WHERE CODIGO_PRODUTO = 101");
        host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUME, COMESTIVEL) VALUES (2, 102, 'Sebo', 'SACOS', 0)");
        host("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUME, COMESTIVEL) VALUES (3, 103, 'Traseiro', 'CAIXAS', 1)");
        nota(5001, 700, 1, 10);
        nota(5002, 700, 2, 11);  // another company's note of the same number
        host("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_masquedo'");
        guardado = TRDprint::Spooler();
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &d) { spool << d; };
    }
    void TearDown() override
    {
        TRDprint::Spooler() = guardado;
        delete form;
        delete fonte;
        BillingFixture::TearDown();
    }

    void nota(int seq, int numero, int empresa, int cliente, const char *situacao = "I")
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, ORIGEM, SITUACAO, DATA_EMISSAO) "
                            "VALUES (%1, %2, %3, %4, 'M', '%5', TO_DATE('16/12/2026', 'DD/MM/YYYY'))")
                 .arg(seq)
                 .arg(numero)
                 .arg(empresa)
                 .arg(cliente)
                 .arg(QString::fromLatin1(situacao)));
    }
    int proximoItem = 1;
    void itemNota(int nota, int produto, const QString &descricao, double qtd, double peso)
    {
        host(QStringLiteral("INSERT INTO NOVRA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, CODIGO_PRODUTO, "
                            "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (:I, :N, :D, :P, 'KG', :Q, :W)"),
             {{"I", proximoItem++}, {"N", nota}, {"D", descricao}, {"P", produto}, {"Q", qtd}, {"W", peso}});
    }
    // n items of product 103 (edible, "CAIXAS") or 102 (inedible, "SACOS"), described "ITEM 01",
    // "ITEM 02", ... (ordered by description).
    std::vector<Item> itens(int n, int nota = 5001, int produto = 103)
    {
        std::vector<Item> v;
        for (int i = 1; i <= n; ++i) {
            const QString d = QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0'));
            itemNota(nota, produto, d, i, 1000.5 * i);
            v.push_back({d, 1000.5 * i, double(i), produto == 102 ? QStringLiteral("SACOS") : QStringLiteral("CAIXAS")});
        }
        return v;
    }

    // The form on the note, as its opener leaves it; FormShow run.
    Form *abre(int seq = 5001)
    {
        delete form;
        delete fonte;
        fonte = new TQuery;
        fonte->SetDatabaseName(QStringLiteral("Data_Base"));
        fonte->SQL.SetText(QStringLiteral("SELECT S.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, S.NOTA_SAIDA NUMERO_DOCUMENTO, S.CODIGO_EMPRESA, "
                                          "E.RAZAO_SOCIAL NOME_EMPRESA, E.CIDADE || ' - ' || E.UF CIDADE "
                                          "FROM NOVRA_MAT.NOTA_SAIDA S JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = S.CODIGO_EMPRESA "
                                          "WHERE S.SEQUENCIAL_NOTA_SAIDA = :S"));
        fonte->ParamByName(QStringLiteral("S"))->SetValue(seq);
        fonte->Open();
        form = CreateForm<Form>(nullptr, fonte);
        form->FormShow();
        form->edMeioTransporte->SetText(QStringLiteral("CAMINHAO BAU"));
        form->edPlaca->SetText(QStringLiteral("ABC1D23"));
        form->edNumeroLacre->SetText(QStringLiteral("L-77"));
        form->AdrockDateTimeEdit3->setTime(QTime(14, 30));
        return form;
    }
    // A certificate printed (not previewed) by "&Imprime".
    void imprime(int tipo = 1)
    {
        form->rgTipoDocumento->SetItemIndex(tipo);
        form->B_Imprime->OnClick(form->B_Imprime);
    }
    void configura(const QString &coluna, const QVariant &nome)
    {
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET %1 = :N").arg(coluna), {{"N", nome}});
    }
    // The printed pages against the expected ones, page by page.
    void conferePaginas(const std::vector<QString> &obtidas, const std::vector<PaginaEsperada> &esperadas)
    {
        ASSERT_EQ(obtidas.size(), esperadas.size());
        for (size_t i = 0; i < obtidas.size(); ++i)
            EXPECT_EQ(obtidas[i].toStdString(), esperadas[i].texto().toStdString()) << "page " << i + 1;
    }
    std::vector<QString> paginas() const
    {
        std::vector<QString> v;
        for (int p = 1; p <= form->RDprint1->PageCount(); ++p)
            v.push_back(form->RDprint1->PageText(p));
        return v;
    }
    // Every row of the module's tables, to compare before and after.
    QString dump()
    {
        QStringList out;
        for (const QString &t : database.tableNames()) {
            out << t;
            for (const auto &row : host(QStringLiteral("SELECT * FROM ") + t).result.rows) {
                QStringList cells;
                for (const QVariant &v : row)
                    cells << v.toString();
                out << cells.join('|');
            }
        }
        return out.join('\n');
    }

    TRDprint::SpoolFunction guardado;
    QList<QByteArray> spool;
    TQuery *fonte = nullptr;
    Form *form = nullptr;
};

}  // namespace teste_certificado
