/*
 * Shows the outgoing notes of origin 'M' in a grid and prints the selected ones through a
 * callback. A click collects the keys of the selected rows, `ImprimeNotas` stores them as the key
 * list in the database, and the `exportacao` function then receives the form and its `RDprint`;
 * the page itself is not drawn here. Through the form the callback also reaches the header, item
 * and tax queries that the constructor sets up. The grid's query is reopened after each run and
 * each time the form is shown.
 */
#include "layouts/U_Nota_Avulsa.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "module/U_NOVRA.h"
#include "print/PrintDialogs.h"
#include "print/TextPrinter.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// Points to the first form created while it was null; a second one made meanwhile does not replace
// it.
TF_Nota_Avulsa *F_Nota_Avulsa = nullptr;

// The order counts: the query exists before the data source that wraps it, and the data source
// before the grid bound to it. No query is opened here, so the grid has no rows until `FormShow`.
TF_Nota_Avulsa::TF_Nota_Avulsa(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Nota_Avulsa"));
    SetCaption(QStringLiteral("Nota Fiscal Avulsa"));
    // Only the situation 'I' reads "Impressa"; any other value, null included, falls to "A
    // imprimir". The second sort key keeps notes with the same number in a steady order.
    Q_Notas = NovaQuery(this, QStringLiteral("Q_Notas"),
                        QStringLiteral("SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.CODIGO_EMPRESA, NS.DATA_EMISSAO, C.RAZAO_SOCIAL,\n"
                                       "       NVL(NS.VALOR_TOTAL, 0) VALOR_TOTAL, DECODE(NS.SITUACAO, 'I', 'Impressa', 'A imprimir') DESCRICAO_SITUACAO\n"
                                       "  FROM NOVRA_MAT.NOTA_SAIDA NS JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                                       " WHERE NS.ORIGEM = 'M'\n"
                                       " ORDER BY NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA"));
    DS_Notas = new TDataSource(this);
    DS_Notas->SetDataSet(Q_Notas);
    auto *corpo = new QVBoxLayout(this);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Notas);
    // Lets several notes go into one run; `B_ImprimirClick` walks this selection.
    DBGrid1->SetMultiSelect(true);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota Fiscal"), 80);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60);
    DBGrid1->AddColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 80);
    DBGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Cliente"), 240);
    DBGrid1->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor"), 90);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO_SITUACAO"), QStringLiteral("Situação"), 90);
    corpo->addWidget(DBGrid1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    B_Imprimir = new TBitBtn(this, QStringLiteral("&Imprimir"));
    B_Imprimir->setObjectName(QStringLiteral("B_Imprimir"));
    B_Imprimir->OnClick = [this](QObject *) { B_ImprimirClick(); };
    B_Sair = new TBitBtn(this, QStringLiteral("&Sair"));
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->OnClick = [this](QObject *) { Close(); };
    botoes->addWidget(B_Imprimir);
    botoes->addWidget(B_Sair);
    corpo->addLayout(botoes);
    resize(760, 420);
    // Without this the focused grid or button would get the keys and `FormKeyPress` would not see
    // Escape first.
    KeyPreview = true;
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    RDprint = new TRDprint(this);
    RDprint->setObjectName(QStringLiteral("RDprint"));
    // As the screen designs it: 72 lines of 170 columns, 6 lines an inch, 20 characters an inch.
    RDprint->TamanhoQteLinhas = 72;
    // At 20 characters and 6 lines to the inch the page is 170 / 20 = 8.5 inches wide and 72 / 6 =
    // 12 inches high, so a change of pitch calls for a change of size.
    RDprint->TamanhoQteColunas = 170;
    RDprint->TamanhoQteLPP = TLpp::Seis;
    RDprint->FonteTamanhoPadrao = TFonteTamanho::S20cpp;
    if (!F_Nota_Avulsa)
        F_Nota_Avulsa = this;
    // The note's own CFOP wins over the code of its operation; TO_CHAR gives both the same type.
    // The test on TIPO_NATUREZA stands in the join and not in the WHERE, so a note without a
    // matching operation is still returned, with an empty description. Customers with the state
    // 'EX' get no CNPJ.
    Q_NotaSaida = NovaQuery(
        this, QStringLiteral("Q_NotaSaida"),
        QStringLiteral("SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NVL(NS.CFOP, TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO)) CODIGO_NATUREZA_OPERACAO,\n"
                       "       NAT.DESCRICAO DESCRICAO_NATUREZA_OPERACAO, NS.DATA_EMISSAO,\n"
                       "       TO_CHAR(NVL(EN.CODIGO_ENTIDADE, C.CODIGO_CLIENTE)) || ' - ' || C.RAZAO_SOCIAL NOME_CLIENTE,\n"
                       "       NVL(C.TIPO_PESSOA, 'J') TIPO_PESSOA, C.ENDERECO || DECODE(C.NUMERO, NULL, NULL, ', ' || C.NUMERO) ENDERECO_CLIENTE,\n"
                       "       C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE, DECODE(C.UF, 'EX', NULL, NOVRA.SO_NUMERO(C.CGC)) CNPJ_CLIENTE,\n"
                       "       C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, NS.OBSERVACOES_CORPO, NVL(NS.VALOR_TOTAL, 0) VALOR_TOTAL\n"
                       "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                       "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                       "  LEFT JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
                       "  LEFT JOIN NOVRA_MAT.NATUREZA_OPERACAO NAT ON NAT.CODIGO_NATUREZA_OPERACAO = NS.CODIGO_NATUREZA_OPERACAO\n"
                       "                                          AND NAT.TIPO_NATUREZA = 'S'\n"
                       " WHERE NS.ORIGEM = 'M' AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 3)\n"
                       " ORDER BY NS.NOTA_SAIDA"));
    // Items sold in 'KG' give their weight as quantity, all others their count. Codes are padded
    // to six digits, 123 becoming 000123; an item without a product stays in the list with an
    // empty code. The note key has to be set before each opening.
    Q_Itens = NovaQuery(this, QStringLiteral("Q_Itens"),
                        QStringLiteral("SELECT LPAD(TO_CHAR(PR.CODIGO_PRODUTO), 6, '0') CODIGO_PRODUTO,\n"
                                       "       NVL(DECODE(I.UNIDADE, 'KG', I.PESO, I.QUANTIDADE), 0) QUANTIDADE,\n"
                                       "       NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO, NVL(I.VALOR_TOTAL, 0) VALOR_TOTAL, I.DESCRICAO\n"
                                       "  FROM NOVRA_MAT.ITEM_NOTA_SERVICO I\n"
                                       "  LEFT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                       " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                                       " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO"));
    // DISTINCT folds equal records: two with the same base, rate and tax come out as one.
    Q_Tributacao = NovaQuery(this, QStringLiteral("Q_Tributacao"),
                             QStringLiteral("SELECT DISTINCT BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO FROM NOVRA_FIS.TRIBUTACAO_SAIDA\n"
                                            " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND TIPO_IMPOSTO = 11 AND TIPO_TRIBUTACAO = 1"));
}

TF_Nota_Avulsa::~TF_Nota_Avulsa()
{
    // The comparison keeps the global intact when a form other than the one it points to is
    // destroyed.
    if (F_Nota_Avulsa == this)
        F_Nota_Avulsa = nullptr;
}

void TF_Nota_Avulsa::FormShow()
{
    // Closed first so that each showing reads the notes again instead of keeping the earlier
    // result.
    Q_Notas->Close();
    Q_Notas->Open();
}

void TF_Nota_Avulsa::B_ImprimirClick()
{
    // Without a print function the click does nothing, whatever is selected.
    if (!exportacao)
        return;
    QVariantList notas;
    // Each bookmark moves the query itself, so the field read next belongs to that selected row.
    // The sequential key is taken rather than the note number, because it is what the print
    // queries filter by.
    for (TBookmark b : DBGrid1->SelectedRows()) {
        Q_Notas->GotoBookmark(b);
        notas << Q_Notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    }
    // Leaves before `ImprimeNotas`, so an empty selection does not touch the stored key list.
    if (notas.isEmpty())
        return;
    ImprimeNotas(notas, exportacao);
    // Read again so that the situation column shows what the run may have changed.
    Q_Notas->Close();
    Q_Notas->Open();
}

void TF_Nota_Avulsa::ImprimeNotas(const QVariantList &notas, Exportacao exportacao)
{
    // The list must be cleared and filled before the callback runs, since the callback is not
    // given the keys. The parameter hides the member of the same name and is called without a
    // test, so a direct caller has to pass a valid function.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, notas);
    exportacao(this, RDprint);
}

void TF_Nota_Avulsa::FormKeyPress(QChar &key)
{
    // Escape is 0x1B. The key is blanked before closing, so it is not handled a second time by the
    // focused control.
    if (key == QChar(0x1B)) {
        key = QChar();
        Close();
    }
}
