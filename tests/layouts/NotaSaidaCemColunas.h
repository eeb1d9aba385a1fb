#pragma once
// The invoiced-notes fixture for the 100 x 165 outgoing-invoice forms with a job per note behind
// the set-up dialog: product 1234 "PICANHA BOVINA", the customer's phone, the print through an
// export's configured name, body rows added to note 5010.
#include "NotasFaturadasFixture.h"

#include <algorithm>

namespace {

// Right- and left-aligned to a width, as the form's AlinhaDireita and AlinhaEsquerda.
[[maybe_unused]] QString ad(const QString &t, int largura) { return QString(std::max<int>(0, largura - int(t.size())), QLatin1Char(' ')) + t; }
[[maybe_unused]] QString ae(const QString &t, int largura) { return t + QString(std::max<int>(0, largura - int(t.size())), QLatin1Char(' ')); }

class NotaSaidaCemColunasTest : public NotaFaturadaTest {
protected:
    void SetUp() override
    {
        NotaFaturadaTest::SetUp();
        host("UPDATE NOVRA_VEN.PRODUTO SET CODIGO_PRODUTO = 1234, DESCRICAO = 'PICANHA BOVINA' WHERE SEQUENCIAL_PRODUTO = 1");
        host("UPDATE NOVRA_FIN.CLIENTE SET FONE = '6333334444' WHERE CODIGO_CLIENTE = 10");
    }

    static QString linha(const QString &pagina, int l) { return pagina.section('\n', l - 1, l - 1); }
    static QString em(const QString &pagina, int l, int coluna, int n) { return linha(pagina, l).mid(coluna - 1, n); }

    // Prints the notes of these numbers through the export, one set-up a note.
    void imprime(const char *exportacao, std::initializer_list<int> notas, bool preview = false)
    {
        if (!form)
            form = abreParaImprimir(exportacao, notas);
        else
            marca(form, notas);
        for (size_t i = 0; i < notas.size(); ++i)
            setup(preview);
        form->b_imprime_notaClick(nullptr);
    }
    TF_Nota_Faturada *form = nullptr;

    // Products added to note 5010 up to `linhas` body rows, without the load's seal row.
    void linhasDoCorpo(int linhas)
    {
        host("UPDATE NOVRA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
        for (int i = 1; i < linhas; ++i)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                                "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, 5010, 1, 2, 12.5, 8, 100, 'KG')")
                     .arg(7000 + i));
    }
    // What printing may write: notes, titles, the counter, the orders' print date.
    QString estado()
    {
        return hostList("SELECT SEQUENCIAL_NOTA_SAIDA || ':' || SITUACAO || '/' || NOTA_SAIDA || '/' || NVL(SERIE, '-') FROM NOVRA_MAT.NOTA_SAIDA ORDER BY 1") + '|' +
               hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER") + '|' +
               hostList("SELECT CODIGO_EMPRESA || ':' || SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA ORDER BY 1") + '|' +
               hostList("SELECT SEQUENCIAL_PEDIDO || ':' || DECODE(DATA_IMPRESSAO_NOTA, NULL, 'N', 'S') FROM NOVRA_VEN.PEDIDO ORDER BY 1");
    }

    // The tax observation of the product's ICMS rule, of this many characters (0: none).
    void observacao(int tamanho)
    {
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = %1")
                 .arg(tamanho ? QStringLiteral("RPAD('O', %1, 'O')").arg(tamanho) : QStringLiteral("NULL")));
    }
};

}  // namespace
