/*
 * Runs the parameter dialog that prints one outgoing note's sanitary certificate or transit
 * permit, leaving the drawing to a layout export picked by configuration. FormShow loads the
 * company's defaults; a click handled in B_VisualizaClick opens the note's items, sets the page of
 * RDprint1 from one of two geometry tables and starts the job, which reaches the layout through
 * chamaLayout and ChamaExportacaoCertificado. The layout gets the address of a pointer to the
 * form, so the edits, the open Q_Relatorio and the public fields are the state they share. The
 * caller's dataset must stay on the note throughout, because its keys are read again at each use.
 */
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "framework/U_NumEdit.h"
#include "layouts/ExecucaoTexto.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"
#include "print/TextPrinter.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <memory>

// The constructor does not set this pointer; whoever creates the form assigns it. The destructor
// clears it when it still points at the form being destroyed.
TF_Rel_Nota_Avulsa_Certificado_Inspecao *F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;

namespace {

// The note's items grouped for the certificate. Kestrova's forms print the product with its
// plant number first and have no box for the date of emission, so their query leaves it out.
QString sqlRelatorio(bool kestrova)
{
    // Product code and plant number joined by a slash: product 812 of plant 45 gives "812/45".
    // Both source columns are already in the GROUP BY, so this column needs no grouping of its
    // own.
    const QString produtoSif = kestrova ? QStringLiteral("               NVL(TO_CHAR(ITEM.CODIGO_PRODUTO), '') || '/' || NVL(EMP.SIF, '') CODIGO_PRODUTO_SIF,\n")
                                        : QString();
    const QString emissao = kestrova ? QString() : QStringLiteral("               NOTA.DATA_EMISSAO,\n");
    // Has to follow the same condition as the selected column above: Oracle rejects a selected
    // column that is neither aggregated nor grouped.
    const QString grupoEmissao = kestrova ? QString() : QStringLiteral(", NOTA.DATA_EMISSAO");
    // Built in three levels. G sums quantity and weight per item group, X adds totals over all
    // groups with window functions, and the outer SELECT turns differing minimum and maximum
    // values into 'DIVERSOS'. QUANTIDADE_TOTAL counts groups and does not add quantities: two
    // groups of 10 and 15 in weight give 2 and a PESO_TOTAL of 25 on both rows. The LEFT JOIN
    // keeps items without a registered product, which then show their own description and unit of
    // measure. The first line is an SQL comment, so its line break must stay or the SELECT becomes
    // part of it.
    return QStringLiteral(
               "--GESTÃO VENDAS\n"
               "SELECT X.*,\n"
               "       CASE WHEN X.NOTA_INI = X.NOTA_FIM THEN TO_CHAR(X.NOTA_SAIDA)\n"
               "            ELSE TO_CHAR(X.NOTA_INI) || ' a ' || TO_CHAR(X.NOTA_FIM) END NOTAS,\n"
               "       CASE WHEN X.CONSIGNATARIO_INI = X.CONSIGNATARIO_FIM THEN X.CONSIGNATARIO_INI ELSE 'DIVERSOS' END CONSIGNATARIO,\n"
               "       CASE WHEN X.DESTINO_INI = X.DESTINO_FIM THEN X.DESTINO_INI ELSE 'DIVERSOS' END DESTINO,\n"
               "       CASE WHEN X.ENDERECO_DESTINO_INI = X.ENDERECO_DESTINO_FIM THEN X.ENDERECO_DESTINO_INI ELSE 'DIVERSOS' END ENDERECO_DESTINO,\n"
               "       CASE WHEN X.PRODUTO IS NULL THEN X.VOLUME1 ELSE X.VOLUME2 END NATUREZA_VOLUME\n"
               "  FROM (SELECT G.*,\n"
               "               MIN(G.NOTA_SAIDA) OVER () NOTA_INI, MAX(G.NOTA_SAIDA) OVER () NOTA_FIM,\n"
               "               COUNT(*) OVER () QUANTIDADE_TOTAL, SUM(G.PESO) OVER () PESO_TOTAL\n"
               "          FROM (SELECT %1"
               "                       NVL(PROD.DESCRICAO_CERTIFICADO, ITEM.DESCRICAO) DESCRICAO,\n"
               "                       ITEM.CODIGO_UNIDADE_MEDIDA VOLUME1,\n"
               "                       NVL(EMP.CIDADE, '') || ' - ' || NVL(EMP.UF, '') PONTO_EMBARQUE,\n"
               "                       EMP.CIDADE, EMP.ENDERECO ENDERECO_ORIGEM,\n"
               "                       EMP.RAZAO_SOCIAL REMETENTE, EMP.RAZAO_SOCIAL EMBARCADOR,\n"
               "                       NVL(MAX(NOTA.MARCA), ' ') MARCA,\n"
               "                       MIN(CLI.RAZAO_SOCIAL) CONSIGNATARIO_INI, MAX(CLI.RAZAO_SOCIAL) CONSIGNATARIO_FIM,\n"
               "                       EMP.ESTABELECIMENTO_ORIGEM,\n"
               "                       MIN(NVL(CLI.CIDADE, '') || ' - ' || NVL(CLI.UF, '')) DESTINO_INI,\n"
               "                       MAX(NVL(CLI.CIDADE, '') || ' - ' || NVL(CLI.UF, '')) DESTINO_FIM,\n"
               "                       MIN(NVL(CLI.ENDERECO, '') || ' ' || NVL(CLI.NUMERO, '')) ENDERECO_DESTINO_INI,\n"
               "                       MAX(NVL(CLI.ENDERECO, '') || ' ' || NVL(CLI.NUMERO, '')) ENDERECO_DESTINO_FIM,\n"
               "                       SUM(ITEM.QUANTIDADE) QUANTIDADE, SUM(ITEM.PESO) PESO,\n"
               "%2"
               "                       PROD.ESPECIE_VOLUME VOLUME2, EMP.SIF, ITEM.CODIGO_PRODUTO PRODUTO, NOTA.NOTA_SAIDA\n"
               "                  FROM NOVRA_MAT.NOTA_SAIDA NOTA\n"
               "                  JOIN NOVRA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE\n"
               "                  JOIN NOVRA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA\n"
               "                  JOIN NOVRA_MAT.ITEM_NOTA_SERVICO ITEM ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA\n"
               "                  LEFT JOIN NOVRA_VEN.PRODUTO PROD ON PROD.CODIGO_PRODUTO = ITEM.CODIGO_PRODUTO\n"
               "                 WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA\n"
               "                   AND NOTA.SITUACAO = 'I'\n"
               "                 GROUP BY ITEM.DESCRICAO, PROD.DESCRICAO_CERTIFICADO, ITEM.CODIGO_UNIDADE_MEDIDA, EMP.CIDADE, EMP.UF,\n"
               "                          EMP.ENDERECO, EMP.RAZAO_SOCIAL, EMP.ESTABELECIMENTO_ORIGEM, PROD.ESPECIE_VOLUME,\n"
               "                          ITEM.CODIGO_PRODUTO, NOTA.NOTA_SAIDA, EMP.SIF%3) G) X\n"
               " ORDER BY X.DESCRICAO")
        .arg(produtoSif, emissao, grupoEmissao);
}

// A configured export name: trimmed, a null one empty.
QString nomeConfigurado(const QString &coluna)
{
    // Trimming matters because the result is compared exactly with the layout names below; a
    // trailing blank in the configuration would otherwise miss both the special cases and the
    // geometry row. An empty result is refused later by ChamaExportacaoCertificado.
    const QVariant v = ValorConfiguracao(coluna);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Maps characters per inch to the printer's font size; a value other than 20 or 10 becomes 17. The
// 0 of the tables must not get here, and aplica filters it out.
TFonteTamanho pitch(int cpp) { return cpp == 20 ? TFonteTamanho::S20cpp : cpp == 10 ? TFonteTamanho::S10cpp : TFonteTamanho::S17cpp; }

// Copies a geometry row onto the printer, skipping zeros so that the printer keeps its present
// value. What a zero leaves in force therefore depends on what was set before the call.
void aplica(TRDprint *p, const GeometriaCertificado &g)
{
    if (g.linhas)
        p->TamanhoQteLinhas = g.linhas;
    if (g.colunas)
        p->TamanhoQteColunas = g.colunas;
    // There are two line spacings to choose from: 8 selects eight lines per inch, and another
    // non-zero value selects six.
    if (g.lpp)
        p->TamanhoQteLPP = g.lpp == 8 ? TLpp::Oito : TLpp::Seis;
    if (g.cpp)
        p->FonteTamanhoPadrao = pitch(g.cpp);
}

// Permit names that B_VisualizaClick treats specially beyond their page size: kTrevala changes the
// item query, while kTlw and kKvd need the edible check. They must match the configured text
// letter for letter, case included.
const QString kTlw = QStringLiteral("ex_impressao_guia_transito_avulso_tlwbeef");
const QString kKvd = QStringLiteral("ex_impressao_guia_transito_kvd_alimentos");
const QString kTrevala = QStringLiteral("ex_impressao_guia_transito_trevala");

// A form's own geometry by its export name; a name without one takes the table's last row.
const GeometriaCertificado &procura(const std::vector<GeometriaCertificado> &tabela, const QString &nome)
{
    // The comparison is case-sensitive. The check on g.nome skips the closing row, whose name is
    // null.
    for (const GeometriaCertificado &g : tabela)
        if (g.nome && nome == QLatin1String(g.nome))
            return g;
    // Needs a table with at least one row, and the fallback must stay last. The reference points
    // into the table, so the table has to outlive the caller's use of it; both callers keep theirs
    // static.
    return tabela.back();
}

}  // namespace

const GeometriaCertificado &GeometriaGuiaTransito(const QString &nome)
{
    // Columns are name, lines, columns, lines per inch and characters per inch. New rows go above
    // the null one, since procura returns the last row for unknown names. A listed permit without
    // a row, such as ex_impressao_guia_transito_tuvalco, gets 44 x 136 with the printer's own
    // spacing and pitch.
    static const std::vector<GeometriaCertificado> tabela = {
        {"ex_impressao_guia_transito_masquedo", 57, 155, 8, 20},
        {"ex_ImpressaoGuiaTransitoMasquedoTrevala", 57, 155, 8, 20},
        {"ex_impressao_guia_transito_masquedo_sorvanta", 57, 155, 8, 20},
        {"ex_impressao_guia_transito_trevala", 44, 136, 6, 20},
        {"ex_impressao_guia_transito_dorvinhal", 64, 160, 8, 17},
        {"ex_impressao_guia_transito_salvetrin", 51, 136, 6, 17},
        {"ex_impressao_guia_transito_vacorina", 64, 133, 8, 17},
        {"ex_impressao_guia_transito_kestrova_mirabuena", 48, 136, 0, 0},
        // TLW's edible page; its inedible one is 44 x 136 at 6 lines per inch (set in B_VisualizaClick).
        {"ex_impressao_guia_transito_avulso_tlwbeef", 63, 140, 8, 17},
        {"ex_impressao_guia_transito_kvd_alimentos", 44, 136, 6, 17},
        // Fonsequi's form: 48 lines at 8 lines per inch; columns and pitch stay the printer's.
        {"ex_impressao_guia_transito_fonsequi", 48, 0, 8, 0},
        {nullptr, 44, 136, 0, 0},
    };
    return procura(tabela, nome);
}

const GeometriaCertificado &GeometriaCertificadoSanitario(const QString &nome)
{
    // The closing row fixes just the 44 lines, so a certificate without a row, such as
    // ex_impressao_certificado_sanitario_quorvela, prints with the columns, spacing and pitch
    // RDprint1 already holds.
    static const std::vector<GeometriaCertificado> tabela = {
        {"ex_impressao_certificado_sanitario_masquedo", 57, 155, 8, 20},
        {"ex_impressao_certificado_sanitario_ernosta", 57, 155, 8, 20},
        {"ex_impressao_certificado_sanitario_masquedo_sorvanta", 57, 155, 8, 20},
        {"ex_ImpressaoCertificadoSanitarioMasquedoTrevala", 57, 155, 8, 20},
        {"ex_impressao_certificado_sanitario_masquedo_orlandil", 57, 155, 8, 20},
        {"ex_impressao_certificado_sanitario_dorvinhal", 64, 160, 8, 17},
        {"ex_impressao_certificado_sanitario_vacorina", 64, 133, 8, 17},
        {"ex_impressao_certificado_sanitario_avulso_tlwbeef", 44, 136, 6, 17},
        {"ex_impressao_certificado_sanitario_kvd_alimentos", 48, 136, 6, 17},
        // Laid out for 94 columns at 10 characters per inch.
        {"ex_impressao_certificado_sanitario_brascorne", 44, 94, 0, 10},
        {nullptr, 44, 0, 0, 0},
    };
    return procura(tabela, nome);
}

// The list that ChamaExportacaoCertificado checks before it looks up a symbol. A new layout has to
// be added here to be callable at all; a geometry row is separate and needed when the fallback
// page does not fit.
const QStringList &ExportacoesImpressaoCertificado()
{
    static const QStringList nomes = {
        QStringLiteral("ex_impressao_certificado_sanitario_masquedo"),
        QStringLiteral("ex_impressao_certificado_sanitario_masquedo_sorvanta"),
        QStringLiteral("ex_impressao_certificado_sanitario_masquedo_orlandil"),
        QStringLiteral("ex_ImpressaoCertificadoSanitarioMasquedoTrevala"),
        QStringLiteral("ex_impressao_certificado_sanitario_ernosta"),
        // The item-line certificates and permits.
        QStringLiteral("ex_impressao_certificado_sanitario_quorvela"),
        QStringLiteral("ex_impressao_certificado_sanitario_dorvinhal"),
        QStringLiteral("ex_impressao_certificado_sanitario_ruvaldi"),
        QStringLiteral("ex_impressaoGuiaTransitoKestrova"),
        QStringLiteral("ex_impressao_guia_transito_kestrova_mirabuena"),
        QStringLiteral("ex_impressao_guia_transito_salvetrin"),
        QStringLiteral("ex_impressao_guia_transito_dorvinhal"),
        QStringLiteral("ex_ImpressaoGuiaTransitoRuvaldi"),
        // The medium certificates and the Tuvalco permit.
        QStringLiteral("ex_impressao_certificado_sanitario_tuvalco"),
        QStringLiteral("ex_impressao_certificado_sanitario_tuvalconorte"),
        QStringLiteral("ex_impressao_certificado_sanitario_vantrelo"),
        QStringLiteral("ex_impressao_certificado_sanitario_brascorne"),
        QStringLiteral("ex_impressao_certificado_sanitario_hondarvo"),
        QStringLiteral("ex_impressao_guia_transito_tuvalco"),
        // The full-page transit permits.
        QStringLiteral("ex_impressao_guia_transito_masquedo"),
        QStringLiteral("ex_impressao_guia_transito_masquedo_sorvanta"),
        QStringLiteral("ex_ImpressaoGuiaTransitoMasquedoTrevala"),
        QStringLiteral("ex_impressao_guia_transito_fonsequi"),
        QStringLiteral("ex_impressao_guia_transito_trevala"),
        // The certificates and permits with a footer block on every page.
        QStringLiteral("ex_impressao_certificado_sanitario_vacorina"),
        QStringLiteral("ex_impressao_certificado_sanitario_avulso_tlwbeef"),
        QStringLiteral("ex_impressao_certificado_sanitario_kvd_alimentos"),
        QStringLiteral("ex_impressao_guia_transito_vacorina"),
        QStringLiteral("ex_impressao_guia_transito_avulso_tlwbeef"),
        QStringLiteral("ex_impressao_guia_transito_kvd_alimentos"),
    };
    return nomes;
}

// Turns a configured name into a call. The tests run from cheapest to dearest, so the module is
// not asked for anything when the name is empty or unlisted, and all failures raise the same
// exception for chamaLayout to catch.
void ChamaExportacaoCertificado(const QString &nome, TF_Rel_Nota_Avulsa_Certificado_Inspecao **form)
{
    const QString n = nome.trimmed();
    if (n.isEmpty() || !ExportacoesImpressaoCertificado().contains(n) || !HandleProprioModulo())
        throw ErroCarregandoDll();
    void *simbolo = ExportacaoPropria(n);
    if (!simbolo)
        throw ErroCarregandoDll();
    // The symbol carries no type information, so the cast is a promise that the export takes
    // exactly one pointer and returns nothing. An export of another shape must not be put in the
    // list, because the compiler cannot detect the mismatch. The argument is the address of the
    // form pointer, not the form itself.
    reinterpret_cast<void (*)(void *)>(simbolo)(form);
}

// Builds the controls, queries and printer in code. The notes dataset is borrowed: the form keeps
// the pointer and does not delete it, so the dataset must outlive the form.
TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget *owner, TDataSet *notas)
    : TF_Print_Form(owner), m_notas(notas)
{
    setObjectName(QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"));
    SetCaption(QStringLiteral("Parâmetros de Impressão do Certificado / Guia"));
    auto *grade = new QGridLayout(Panel_Client);
    // Current grid row. Calls passing ++linha start a new row, and calls passing linha share the
    // present one: edVias opens row 1 in columns 0 and 1, and the seal time joins it in columns 2
    // and 3.
    int linha = 0;
    // Puts the label in column c and the control in column c + 1, spanning largura columns. The
    // buddy link makes the letter after & in the caption move the focus to the control.
    auto rotulo = [this, grade](const QString &texto, QWidget *controle, int l, int c, int largura = 1) {
        auto *r = new TLabel(Panel_Client);
        r->setText(texto);
        r->setBuddy(controle);
        grade->addWidget(r, l, c);
        grade->addWidget(controle, l, c + 1, 1, largura);
        return r;
    };
    auto edit = [this](const char *nome, const QString &texto, bool maiusculas = false) {
        auto *e = new TEdit(Panel_Client);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetText(texto);
        if (maiusculas)
            e->SetCharCase(TEditCharCase::ecUpperCase);
        return e;
    };
    edSerie = edit("edSerie", QStringLiteral("1"));
    rotulo(QStringLiteral("Sé&rie"), edSerie, linha, 0);
    edGrau1 = edit("edGrau1", QStringLiteral("0"));
    edGrau2 = edit("edGrau2", QStringLiteral("GRAUS"));
    rotulo(QStringLiteral("&Graus"), edGrau1, linha, 2);
    grade->addWidget(edGrau2, linha, 4);
    edVias = new TNumEdit(Panel_Client);
    edVias->setObjectName(QStringLiteral("edVias"));
    edVias->SetDecimals(0);
    edVias->ShowSeparator = true;
    rotulo(QStringLiteral("Vi&as"), edVias, ++linha, 0);
    AdrockDateTimeEdit3 = new TDateTimePicker(Panel_Client);
    AdrockDateTimeEdit3->setObjectName(QStringLiteral("AdrockDateTimeEdit3"));
    AdrockDateTimeEdit3->setDisplayFormat(QStringLiteral("HH:mm"));
    AdrockDateTimeEdit3->setTime(QTime(0, 0));
    rotulo(QStringLiteral("&Hora Lacre"), AdrockDateTimeEdit3, linha, 2);
    edNumeroLacre = edit("edNumeroLacre", QString());
    rotulo(QStringLiteral("&Número Lacre"), edNumeroLacre, ++linha, 0, 4);
    edtEstabelecimentoOrigem = edit("edtEstabelecimentoOrigem", QString(), true);
    rotulo(QStringLiteral("&Estabelecimento de Origem"), edtEstabelecimentoOrigem, ++linha, 0, 4);
    edMeioTransporte = edit("edMeioTransporte", QString(), true);
    rotulo(QStringLiteral("&Meio Transporte"), edMeioTransporte, ++linha, 0, 4);
    edPlaca = edit("edPlaca", QString(), true);
    rotulo(QStringLiteral("&Placa"), edPlaca, ++linha, 0);
    EdtSif = edit("EdtSif", QString());
    LblSIF = rotulo(QStringLiteral("SI&F"), EdtSif, linha, 2);
    LblSIF->setObjectName(QStringLiteral("LblSIF"));
    Memo1 = new TMemo(Panel_Client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    Memo1->setFont(courier);
    rotulo(QStringLiteral("&Observações"), Memo1, ++linha, 0, 4);
    rgTipoDocumento = new TRadioGroup(Panel_Client, QStringLiteral("Tipo Documento"));
    rgTipoDocumento->setObjectName(QStringLiteral("rgTipoDocumento"));
    // The order is significant: B_VisualizaClick takes index 0 as the transit permit and any later
    // index as the certificate. No choice is preset here, which is why it first tests for a
    // negative index.
    rgTipoDocumento->SetItems({QStringLiteral("Guia Trânsito"), QStringLiteral("Certificado Sanitário")});
    grade->addWidget(rgTipoDocumento, ++linha, 0, 1, 5);
    // The empty row below the radio group takes the spare height, so the rows above are not spread
    // apart when the window grows.
    grade->setRowStretch(linha + 1, 1);

    Q_Relatorio = NovaQuery(this, QStringLiteral("Q_Relatorio"), sqlRelatorio(false));
    // Serves as a holder of statement text: B_VisualizaClick copies its SQL into Q_Relatorio, so
    // the layouts read the same query object with either column set.
    Q_RelatorioKestrova = NovaQuery(this, QStringLiteral("Q_RelatorioKestrova"), sqlRelatorio(true));
    Q_Parametro_Impressao = NovaQuery(this, QStringLiteral("Q_Parametro_Impressao"),
                                      QStringLiteral("SELECT /*PRG 6005*/ NVL(SERIE_CERTIFICADO, '1') SERIE, NVL(GRAUS_CERTIFICADO, '0') GRAUS,\n"
                                                     "       NVL(VIAS_CERTIFICADO, 3) VIAS, INFORMAR_NUMERO_SIF\n"
                                                     "  FROM NOVRA_VEN.PARAMETROS\n"
                                                     " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Verifica_Imprime_Dados = NovaQuery(this, QStringLiteral("Q_Verifica_Imprime_Dados"),
                                         QStringLiteral("SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA\n"
                                                        "  FROM NOVRA_VEN.PARAMETROS\n"
                                                        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    // Starting values of the text printer. They matter beyond start-up, because a zero in a
    // geometry row leaves the matching one in place.
    RDprint1 = new TRDprint(this);
    RDprint1->SetName(QStringLiteral("RDprint1"));
    RDprint1->TamanhoQteLinhas = 44;
    RDprint1->TamanhoQteColunas = 142;
    RDprint1->TamanhoQteLPP = TLpp::Seis;
    RDprint1->FonteTamanhoPadrao = TFonteTamanho::S17cpp;
    RDprint1->Acentuacao = TAcentuacao::SemAcento;
    RDprint1->UsaGerenciadorImpr = true;
    RDprint1->Impressora = TModeloImpressora::Epson;
    RDprint1->PortaComunicacao = QStringLiteral("LPT1");
    RDprint1->NumeroCopias = 1;
    RDprint1->CaptionSetup = QStringLiteral("Configuração da Impressora");
    RDprint1->OpcoesPreview.CaptionPreview = QStringLiteral("Rdprint Preview");
    resize(560, 430);
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao()
{
    // The test keeps an older form from clearing the pointer when it already refers to a newer
    // one.
    if (F_Rel_Nota_Avulsa_Certificado_Inspecao == this)
        F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
}

// This and the four readers below fetch from the dataset's current row at each call and store
// nothing, so moving the dataset while a document prints would mix the data of two notes.
double TF_Rel_Nota_Avulsa_Certificado_Inspecao::SequencialNota() const { return m_notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat(); }
double TF_Rel_Nota_Avulsa_Certificado_Inspecao::NumeroNota() const { return m_notas->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsFloat(); }
double TF_Rel_Nota_Avulsa_Certificado_Inspecao::EmpresaNota() const { return m_notas->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(); }
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::NomeEmpresa() const { return m_notas->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString(); }
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::CidadeEmpresa() const { return m_notas->FieldByName(QStringLiteral("CIDADE"))->AsString(); }

// Loads the settings of the note's company every time the form is shown. Series, degrees and
// copies are overwritten with them, while the seal, transport, plate and observations keep what
// the clerk typed.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow()
{
    TF_Print_Form::FormShow();
    // Closed before the parameter changes so that Open runs the statement for the present company.
    // It is left open on purpose: ImprimeDadosCertificado reads it later, while the layout prints.
    Q_Verifica_Imprime_Dados->Close();
    Q_Verifica_Imprime_Dados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(EmpresaNota());
    Q_Verifica_Imprime_Dados->Open();

    Q_Parametro_Impressao->Close();
    Q_Parametro_Impressao->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(EmpresaNota());
    Q_Parametro_Impressao->Open();
    edSerie->SetText(Q_Parametro_Impressao->FieldByName(QStringLiteral("SERIE"))->AsString());
    edGrau1->SetText(Q_Parametro_Impressao->FieldByName(QStringLiteral("GRAUS"))->AsString());
    edVias->SetText(Q_Parametro_Impressao->FieldByName(QStringLiteral("VIAS"))->AsString());

    // IsEmpty comes first so that a company without a parameter row simply hides the plant number.
    const bool informaSif = !Q_Parametro_Impressao->IsEmpty() && Q_Parametro_Impressao->FieldByName(QStringLiteral("INFORMAR_NUMERO_SIF"))->AsInteger() == 1;
    // Cleared even when the field is about to be hidden, so a number from an earlier showing
    // cannot reach a layout that reads it.
    EdtSif->clear();
    EdtSif->setVisible(informaSif);
    LblSIF->setVisible(informaSif);
    if (informaSif) {
        // The plant number of the note's own company (the current one may be another).
        auto q = std::unique_ptr<TQuery>(NovaQuery(nullptr, QStringLiteral("Q_Sif"), QStringLiteral(" SELECT SIF \n   FROM NOVRA_FIS.EMPRESA \n  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")));
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(EmpresaNota());
        q->Open();
        if (!q->IsEmpty() && !q->FieldByName(QStringLiteral("SIF"))->IsNull())
            EdtSif->SetText(q->FieldByName(QStringLiteral("SIF"))->AsString());
        q->Close();
    }
    Q_Parametro_Impressao->Close();
}

// Serves both buttons, since B_ImprimeClick forwards here. The order is choice, items, page, job:
// the checks that can stop the print come before the job is opened, so a stopped print leaves no
// open job.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(QObject *sender)
{
    if (rgTipoDocumento->ItemIndex() < 0) {
        MessageBox(QStringLiteral("Informe o tipo de Documento para imprimir!"), Caption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The permit's name is read whichever document was chosen, because the query swap below
    // depends on it and not on the radio group.
    const QString guia = nomeConfigurado(QStringLiteral("imprime_guia_transito"));
    if (guia == kTrevala)
        Q_Relatorio->SQL.SetText(Q_RelatorioKestrova->SQL.Text());
    {
        // The inner block ends the wait cursor before a message box can appear.
        TWaitCursor espera;
        Q_Relatorio->Close();
        Q_Relatorio->ParamByName(QStringLiteral("NOTA_SAIDA"))->SetValue(SequencialNota());
        Q_Relatorio->Open();
    }
    // The statement takes items of notes with SITUACAO 'I', so a note in another state also ends
    // here, even if it has items.
    if (Q_Relatorio->IsEmpty()) {
        MessageBox(QStringLiteral("Não há produtos para imprimir!"), Caption(), MB_OK | MB_ICONERROR);
        throw EAbort();
    }
    // The sender is all that tells the two buttons apart: B_Visualiza opens the preview, and
    // another sender prints without it.
    RDprint1->OpcoesPreview.Preview = sender == B_Visualiza;
    const bool guiaTransito = rgTipoDocumento->ItemIndex() == 0;
    if (guiaTransito) {
        // Baseline for permits, restored on each print so that zeros in the row fall back to 44 x
        // 136. Fonsequi's row has 48 lines and no column count, and so ends at 48 x 136.
        RDprint1->TamanhoQteLinhas = 44;
        RDprint1->TamanhoQteColunas = 136;
        aplica(RDprint1, GeometriaGuiaTransito(guia));
        // Must run before the inedible test below, which reads its result. The layout can read the
        // same field from the form. The check joins items to registered products, so a note
        // holding just free-text items passes the test for an empty Q_Relatorio and still aborts
        // here.
        if (guia == kTlw || guia == kKvd)
            layout_comestivel = VerificaProdutoComestivelNaoComestivel();
        // Replaces TLW's edible page, applied just above. All four values are non-zero, so nothing
        // of the 63 x 140 page remains.
        if (guia == kTlw && layout_comestivel == 0)
            aplica(RDprint1, GeometriaCertificado{nullptr, 44, 136, 6, 17});
    } else {
        aplica(RDprint1, GeometriaCertificadoSanitario(nomeConfigurado(QStringLiteral("imprime_certificado_inspecao"))));
    }
    layout::AbreTrabalho(RDprint1, false);
    // The layout runs inside this callback, and its result tells the job whether the layout was
    // called. The choice is captured by value, so the document printed matches the page set above.
    layout::EntregaTrabalho(RDprint1, [this, guiaTransito] { return guiaTransito ? ImprimeGuiaTransito() : ImprimeCertificadoSanitario(); });
}

// Catches the loading failure alone; an exception of another type, raised by a layout while it
// prints, passes through to the caller.
bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::chamaLayout(const QString &coluna, const QString &mensagem)
{
    try {
        // A local pointer, because the export expects the address of a form reference. That
        // address dies with this call, so a layout may use it while it runs but must not keep it.
        TF_Rel_Nota_Avulsa_Certificado_Inspecao *referencia = this;
        ChamaExportacaoCertificado(nomeConfigurado(coluna), &referencia);
        return true;
    } catch (const ErroCarregandoDll &) {
        // Nothing of this document reaches the preview or the pre-printed form.
        RDprint1->Descartar();
        MessageBox(mensagem, Caption(), MB_OK | MB_ICONERROR);
        return false;
    }
}

bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeCertificadoSanitario()
{
    return chamaLayout(QStringLiteral("imprime_certificado_inspecao"), QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"));
}

bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeGuiaTransito()
{
    return chamaLayout(QStringLiteral("imprime_guia_transito"), QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!"));
}

// Compares the current row with Consignatario_Ini and Destino_Ini, which have to be filled before
// the first call. The Fim fields are refreshed on each call, but ImprimeDiversos is decided once
// and then held by ChecouDiversos. Both pairs must differ: two consignees at the same destination
// give false.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaDiversos()
{
    Consignatario_Fim = Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    Destino_Fim = Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();
    if (ChecouDiversos)
        return;
    ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim;
    ChecouDiversos = true;
}

// Keeps multi-line text on one printed line. Each control character becomes one space, so the
// length does not change: "A", CR, LF, "B" becomes "A", two spaces, "B".
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(const QString &Line) const
{
    QString s = Line;
    s.replace(QChar(13), QLatin1Char(' '));
    s.replace(QChar(10), QLatin1Char(' '));
    return s;
}

int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel() { return ComestivelNota(QStringLiteral("/*PRG#8939*/")); }

// Sorting in descending order and reading the first row yields the highest flag: a note with
// products flagged 0 and 1 returns 1. A product with a null flag counts as 0.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::ComestivelNota(const QString &tag)
{
    // By the note's own sequence (another company's note may carry the same number), edible
    // first, so a mixed note gets the same page on every print.
    const QString primeira = tag.isEmpty() ? QStringLiteral("SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ")
                                           : QStringLiteral("SELECT %1 DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ").arg(tag);
    int comestivel = 0;
    {
        auto q = std::unique_ptr<TQuery>(NovaQuery(nullptr, QStringLiteral("Q_Comestivel"),
                                                   primeira + QStringLiteral("\n  FROM NOVRA_MAT.NOTA_SAIDA NOTA \n"
                                                                             "     , NOVRA_MAT.ITEM_NOTA_SERVICO ITEM \n"
                                                                             "     , NOVRA_VEN.PRODUTO PROD\n"
                                                                             " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
                                                                             "   AND ITEM.CODIGO_PRODUTO        = PROD.CODIGO_PRODUTO \n"
                                                                             "   AND NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA\n"
                                                                             " ORDER BY 1 DESC")));
        q->ParamByName(QStringLiteral("NOTA_SAIDA"))->SetValue(SequencialNota());
        q->Open();
        if (q->IsEmpty()) {
            // Frees the query before the message box, which would otherwise hold it open until the
            // clerk answers.
            q.reset();
            MessageBox(QStringLiteral("Não há produtos para imprimir!"), Caption(), MB_OK | MB_ICONERROR);
            throw EAbort();
        }
        comestivel = q->FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger();
    }
    return comestivel;
}

// Answers false when FormShow has not opened the query or the company has no parameter row. Active
// is tested first, so no field is read from a closed query.
bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeDadosCertificado() const
{
    return Q_Verifica_Imprime_Dados->Active() && !Q_Verifica_Imprime_Dados->IsEmpty() &&
           Q_Verifica_Imprime_Dados->FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger() == 1;
}
