/*
 * Carries one CT-e from a workflow row to a saved incoming note by filling in an import form in
 * code and pressing its save. A caller checks the settings, builds the CT-e from the row, adds the
 * dates and settings, and then imports; the layout read from the XML picks the form. The forms are
 * reached through global pointers, so two imports must not overlap. Refusals travel as exceptions
 * whose texts can then be written to the integration rows in a separate unit of work.
 */
#include "incoming/ImportacaoCteAutomatica.h"
#include "xml/XmlErrorText.h"

#include "db/Query.h"
#include "framework/UnidadeTrabalho.h"
#include "module/U_NOVRA.h"
#include "incoming/ImportacaoXmlGravacao.h"
#include "incoming/RegrasImpostoEntrada.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "incoming/U_Nota_Entrada_Manager.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "sys/Application.h"
#include "xml/XmlDom.h"

namespace {

const QString kCategoria = QStringLiteral("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\r"
                                          "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".");
const QString kConta = QStringLiteral("Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\r"
                                      "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\".");
const QString kObjeto = QStringLiteral("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\r"
                                       "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Objeto de Custo\".");

// A form made for one import, freed however the import ends.
template <class Forma>
struct FormularioDaImportacao {
    // A reference to the global pointer, not a copy: the guard is built before the preparation
    // sets the pointer, and must see the value it has at the end.
    Forma *&global;
    ~FormularioDaImportacao()
    {
        // Deleting a null pointer does nothing, so a preparation that fails before the form exists
        // is covered too. The null set afterwards keeps the global from pointing at a freed form.
        delete global;
        global = nullptr;
    }
};

QString dia(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The issue and entry days and the entry category, loaded as leaving its edit loads it: the
// same on both forms.
template <class Forma>
void preencheCabecalho(Forma *f, const CteMultiCte &cte)
{
    // The date goes in before the category, because leaving the category can build the rows, and
    // the tax rules applied to them read the entry date from its edit.
    f->edt_DataEmi->setText(dia(cte.emissao));
    f->edt_Data->setText(dia(cte.entrada));
    // The cast to an integer keeps all the digits: a double of 1234567 would be written as
    // 1.23457e+06.
    f->edt_CategoriaEntrada->setText(QString::number(qint64(cte.parametros.categoria)));
    // Setting the text is not leaving the edit, so the exit handler is called by hand; without it
    // the category would be shown but not loaded.
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
}

// What the preparation of a form raises is the import's "Erro ao importar XML" text.
template <class Passo>
void prepara(const QString &chave, Passo passo)
{
    try {
        // An abort passes through unchanged and must be caught before the general handler, which
        // would turn it into an error text with the access key.
        passo();
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        throw Exception(TextoErroXmlMultiCte(TextoDoErroMultiCte(std::current_exception()), chave));
    }
}

void importaNoFormularioAtual(QWidget *dono, const CteMultiCte &cte)
{
    // Declared before the preparation so that a failure there, or later in the save, still frees
    // the form.
    const FormularioDaImportacao<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> libera{F_Nota_Entrada_DE_PARA_Produtos_V3_Novo};
    prepara(cte.chave, [&] { PreparaImportacaoV3(dono, cte.empresa, cte.uf, cte.chave, QStringLiteral("CTE"), cte.xml); });
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f = F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    f->HabilitaDesabilitaImpostoEntradaAutomatico();
    f->CarregaDadosNotaFiscal();
    preencheCabecalho(f, cte);
    // The distribution's account and cost object are handed over before the save. The account is
    // the number already checked by ConfereParametrosMultiCte, not the code of the setting.
    f->MultiCte_CONTA = cte.parametros.conta;
    f->MultiCte_OBJETO_CUSTO = cte.parametros.objetoCusto;
    f->MultiCte_DESCR_CONTA_CONTABIL_MC = cte.parametros.descricaoConta;
    f->MultiCte_DESCR_OBJETO_CUSTO_MC = cte.parametros.descricaoObjetoCusto;
    // Nobody is there to edit the new note: it is not opened after the save.
    f->OnAbreNotaImportada = [](double) {};
    // The save runs outside prepara, so its refusals keep their own text, without the "Erro ao
    // importar XML" prefix.
    f->B_GravaClick(f->B_Grava);
}

void importaNoFormularioAnterior(QWidget *dono, const CteMultiCte &cte)
{
    const FormularioDaImportacao<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> libera{F_Nota_Entrada_DE_PARA_Produtos_V2_Novo};
    prepara(cte.chave, [&] {
        PreparaImportacaoV2(dono, cte.empresa, cte.uf, cte.chave, QStringLiteral("CTE"), cte.xml);
        // The form is not shown here, so its show step is called by hand, inside prepara so that
        // an error in it gets the same text as one in the preparation. Of the settings, this form
        // receives only the category.
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo->FormShow();
    });
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo *f = F_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
    preencheCabecalho(f, cte);
    f->B_GravaClick(f->B_Grava);
}

}  // namespace

// The reader takes the first row, so the order decides. For company 12, a branch of company 1,
// both rows match: row 12 sorts as 0 and wins, and row 1 serves when 12 has none. The left joins
// keep the settings row when the account is not found, which leaves CONTA null for the check to
// refuse.
QString SqlParametroMultiCte()
{
    return QStringLiteral("SELECT NVL(P.MULTICTE_CATEGORIA, 0) MULTICTE_CATEGORIA, NVL(P.MULTICTE_COMP_CATEGORIA, 0) MULTICTE_COMP_CATEGORIA,\n"
                          "       NVL(P.MULTICTE_CONTA_CONTABIL, 0) MULTICTE_CONTA_CONTABIL, NVL(P.MULTICTE_OBJETO_CUSTO, 0) MULTICTE_OBJETO_CUSTO,\n"
                          "       CC.DESCRICAO DESCR_CONTA_CONTABIL_MC, OC.DESCRICAO DESCR_OBJETO_CUSTO_MC,\n"
                          "       NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, CC.CONTA\n"
                          "  FROM NOVRA_VEN.PARAMETROS P\n"
                          "  LEFT JOIN NOVRA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = P.MULTICTE_CONTA_CONTABIL AND CC.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                          "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = P.MULTICTE_OBJETO_CUSTO\n"
                          " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          "    OR P.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)\n"
                          " ORDER BY CASE WHEN P.CODIGO_EMPRESA = :CODIGO_EMPRESA THEN 0 ELSE 1 END");
}

// The column names must stay equal to those of SqlParametroMultiCte, since
// ConfereParametrosMultiCte reads either query by name.
QString SqlParametroMultiCteCarga()
{
    return QStringLiteral("SELECT NVL(P.MULTICTE_CATEGORIA, 0) MULTICTE_CATEGORIA, NVL(P.MULTICTE_COMP_CATEGORIA, 0) MULTICTE_COMP_CATEGORIA,\n"
                          "       NVL(P.MULTICTE_CONTA_CONTABIL, 0) MULTICTE_CONTA_CONTABIL, NVL(P.MULTICTE_OBJETO_CUSTO, 0) MULTICTE_OBJETO_CUSTO,\n"
                          "       CC_MC.DESCRICAO DESCR_CONTA_CONTABIL_MC, OC_MC.DESCRICAO DESCR_OBJETO_CUSTO_MC,\n"
                          "       NVL(CC_MC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, CC_MC.CONTA\n"
                          "  FROM NOVRA_VEN.PARAMETROS P\n"
                          "  LEFT JOIN NOVRA_FIS.CONTA_CONTABIL CC_MC ON CC_MC.CODIGO_CONTA_CONTABIL = P.MULTICTE_CONTA_CONTABIL\n"
                          "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO OC_MC ON OC_MC.CODIGO_OBJETO_CUSTO = P.MULTICTE_OBJETO_CUSTO\n"
                          " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

ParametrosMultiCte ConfereParametrosMultiCte(TQuery *p, double empresa, const QDateTime &emissao, bool complementar)
{
    if (!ImpostoEntradaAutomatico())
        throw EConfiguracaoMultiCte(QStringLiteral("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte"));
    // Days are compared without the time: with a start on the 10th, a CT-e issued on the 10th at
    // 00:05 passes and one of the 9th at 23:59 is refused.
    if (emissao.date() < InicioImpostoEntradaAutomatico().toDateTime().date())
        throw EConfiguracaoMultiCte(QStringLiteral("Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático"));
    p->Close();
    p->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    p->Open();
    auto campo = [p](const char *nome) { return p->FieldByName(QString::fromLatin1(nome)); };
    ParametrosMultiCte r;
    // Without a settings row the category stays 0 and is refused just below, so the later reads
    // happen only with a row under the cursor.
    if (!p->IsEmpty())
        r.categoria = campo(complementar ? "MULTICTE_COMP_CATEGORIA" : "MULTICTE_CATEGORIA")->AsFloat();
    if (r.categoria == 0)
        throw EConfiguracaoMultiCte(kCategoria);
    // Two cases count as no account: a code of 0, and a code whose join found no account or one
    // with a blank number.
    if (campo("MULTICTE_CONTA_CONTABIL")->AsFloat() == 0 || campo("CONTA")->AsString().trimmed().isEmpty())
        throw EConfiguracaoMultiCte(kConta);
    r.objetoCusto = campo("MULTICTE_OBJETO_CUSTO")->AsFloat();
    // A cost object of 0 is accepted for an account without cost centres.
    if (campo("POSSUI_CENTRO_CUSTO")->AsInteger() == 1 && r.objetoCusto == 0)
        throw EConfiguracaoMultiCte(kObjeto);
    // The account is a text; the distribution takes it as a number, so one that is none is refused
    // by name rather than booked as account 0.
    const QString conta = campo("CONTA")->AsString().trimmed();
    bool numerica = false;
    // The flag tells a real 0 from a failed conversion: "3101" gives 3101, while "3.1.01" gives 0
    // with the flag false.
    r.conta = conta.toDouble(&numerica);
    if (!numerica)
        throw EConfiguracaoMultiCte(QStringLiteral("A \"Conta Contábil\" %1 (%2) configurada para a importação do Multi Cte não é numérica!\r"
                                                   "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\".")
                                        .arg(conta, campo("DESCR_CONTA_CONTABIL_MC")->AsString()));
    r.descricaoConta = campo("DESCR_CONTA_CONTABIL_MC")->AsString();
    r.descricaoObjetoCusto = campo("DESCR_OBJETO_CUSTO_MC")->AsString();
    return r;
}

CteMultiCte CteDaLinha(TDataSet *linha, TQuery *parametrosEDoc, const QVariant &empresa, const QString &chave,
                       const std::function<QString(const QStringList &, const QString &)> &retornaVersao)
{
    parametrosEDoc->Close();
    parametrosEDoc->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    parametrosEDoc->Open();
    CteMultiCte cte;
    cte.empresa = empresa.toDouble();
    cte.uf = LeParametrosManagerEntrada(parametrosEDoc).uf;
    cte.chave = chave;
    cte.xml = linha->FieldByName(QStringLiteral("CTE_XML"))->AsString();
    cte.emissao = linha->FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->AsDateTime().date();
    // An empty XML leaves the layout empty instead of failing here; ImportaCteMultiCte then
    // refuses it with the text for a missing document.
    if (!cte.xml.trimmed().isEmpty()) {
        try {
            cte.versao = retornaVersao(QStringList{cte.xml}, QStringLiteral("CTE"));
        } catch (...) {
            throw Exception(TextoErroXmlMultiCte(TextoDoErroMultiCte(std::current_exception()), chave));
        }
    }
    return cte;
}

QString TextoErroXmlMultiCte(const QString &texto, const QString &chave)
{
    return QStringLiteral("Erro ao importar XML: ") + texto + QStringLiteral(" - Chave de Acesso: ") + chave;
}

void ImportaCteMultiCte(QWidget *dono, const CteMultiCte &cte)
{
    // Tested first, because a CT-e without XML has no layout either and would otherwise be refused
    // as an unsupported version.
    if (cte.xml.trimmed().isEmpty())
        throw Exception(QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + cte.chave + QStringLiteral(" não encontrada!"));
    // A key the company has entered already (an earlier import, or the received documents'
    // import) makes no second invoice.
    const QString repetida = importacao_xml_grava::TextoChaveRepetida(cte.empresa, cte.chave);
    if (!repetida.isEmpty())
        throw Exception(repetida);
    // CT-e 3.00 and 4.00 both go to the current form.
    if (cte.versao == QLatin1String("3.00") || cte.versao == QLatin1String("4.00"))
        importaNoFormularioAtual(dono, cte);
    else if (cte.formularioAnterior)
        importaNoFormularioAnterior(dono, cte);
    else
        throw Exception(TextoErroXmlMultiCte(QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!"), cte.chave));
}

void GravaLogErroMultiCte(TDatabase *db, const QString &tabela, int protocolo, const QString &texto)
{
    // With no transaction open, confirma commits the text at once. Inside a caller's transaction
    // it only releases the savepoint, and the text lasts if the caller commits.
    UnidadeTrabalho unidade(db, QStringLiteral("NOVRA_LOG_MULTICTE"));
    // A bind cannot stand for a table name, so the name is joined into the statement and must come
    // from the code, not from data.
    auto q = NovaConsulta(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET CTE_LOG_ERROS = :ERRO WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO"));
    q->ParamByName(QStringLiteral("ERRO"))->SetAsString(texto.left(4000));
    q->ParamByName(QStringLiteral("PROTOCOLO"))->SetAsInteger(protocolo);
    q->ExecSQL();
    // If the update raises, this is not reached and the unit's destructor undoes it.
    unidade.confirma();
}

QString TextoDoErroMultiCte(std::exception_ptr e)
{
    try {
        // Throwing the error again is the way to recover its type. The pointer must hold an
        // exception, as it does when taken inside a handler.
        std::rethrow_exception(e);
    } catch (const EXMLDocError &x) {
        return XmlErrorForClerk(x.message());
    } catch (const Exception &x) {
        return XmlErrorForClerk(x.Message());
    } catch (const std::exception &x) {
        return XmlErrorForClerk(QString::fromUtf8(x.what()));
    } catch (...) {
    }
    // Something thrown that is none of these types has no text to give, so the result is empty.
    return QString();
}

// The old handler is copied in the initializer, before the body replaces it.
TTratadorErroMultiCte::TTratadorErroMultiCte(std::function<void(std::exception_ptr)> tratador) : m_anterior(Application()->OnException)
{
    Application()->OnException = std::move(tratador);
}

// Nested scopes must end in reverse order: if an outer one ended first, the inner one would put
// the outer handler back for good.
TTratadorErroMultiCte::~TTratadorErroMultiCte() { Application()->OnException = m_anterior; }
