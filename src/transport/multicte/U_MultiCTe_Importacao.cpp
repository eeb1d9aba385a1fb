// Phase 2 of "Resolve": the load's authorised CT-e become incoming invoices of the company with no
// window and no box. Each key is registered among the received documents first, committed, so a
// CT-e that fails stays listed for the incoming workspace and is not tried again here; then the
// company's settings are checked and the CT-e saved through the import form of its layout. What
// refuses it is kept on the order's row.
#include "transport/multicte/U_MultiCTe.h"

#include "incoming/ImportacaoCteAutomatica.h"
#include "incoming/U_Dados_XML_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"

#include <memory>

namespace {

QString texto(TDataSet *ds, const char *campo) { return ds->FieldByName(QString::fromLatin1(campo))->AsString(); }

// The incoming workspace the import forms save through, made hidden for one import and shown
// never; the module's own workspace and detail, if any, are back afterwards.
class AreaNotaEntradaOculta {
public:
    explicit AreaNotaEntradaOculta(QWidget *dono)
        : m_workspaceAnterior(F_Nota_Entrada_Novo), m_detalheAnterior(F_Nota_Entrada_Detalhe_Novo), m_area(std::make_unique<TF_Nota_Entrada_Novo>(dono))
    {
        try {
            F_Nota_Entrada_Novo = m_area.get();
            m_area->Create();
            m_area->FormShow();
        } catch (...) {
            m_area.reset();
            devolve();
            throw;
        }
    }
    ~AreaNotaEntradaOculta()
    {
        m_area.reset();
        devolve();
    }
    AreaNotaEntradaOculta(const AreaNotaEntradaOculta &) = delete;
    AreaNotaEntradaOculta &operator=(const AreaNotaEntradaOculta &) = delete;

private:
    void devolve()
    {
        F_Nota_Entrada_Novo = m_workspaceAnterior;
        F_Nota_Entrada_Detalhe_Novo = m_detalheAnterior;
    }
    TF_Nota_Entrada_Novo *m_workspaceAnterior;
    TF_Nota_Entrada_Detalhe_Novo *m_detalheAnterior;
    std::unique_ptr<TF_Nota_Entrada_Novo> m_area;
};

bool cteRegistrado(const QString &chave)
{
    auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM NOVRA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :CHAVE"));
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

}  // namespace

void TF_MultiCTe::ImportaCTesRetornados()
{
    TQuery *q = Q_NotasFiscais;
    // Read again: the fetch has just stored the CT-e on the orders' rows.
    q->Close();
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(FSequencialRomaneio);
    q->Open();
    const double empresa = Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    for (q->First(); !q->Eof(); q->Next()) {
        const QString situacao = texto(q, "SITUACAO");
        if ((situacao != QLatin1String("A") && situacao != QLatin1String("T")) || texto(q, "CTE_SITUACAO") != QLatin1String("A"))
            continue;
        const QString chave = texto(q, "CTE_CHAVE_ACESSO");
        if (cteRegistrado(chave))
            continue;
        const int protocolo = q->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger();
        try {
            registraCteRecebido();
            try {
                exibirLog(QStringLiteral("Iniciando importação da Nota Fiscal de Entrada."), corPasso());
                exibirLog(QStringLiteral(" "), corPasso());
                GravaLogErroMultiCTE(protocolo, QString());
                m_parametrosImportacao =
                    ConfereParametrosMultiCte(Q_ParametroMultiCte, empresa, q->FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->AsDateTime(), false);
                ImportaXmlMultiCTE(empresa, chave, texto(q, "NUMERO_DOCUMENTO"));
                exibirLog(QStringLiteral("Nota Fiscal de Entrada importada com sucesso."), corSucesso());
                exibirLog(QStringLiteral(" "), corPasso());
            } catch (const EConfiguracaoMultiCte &e) {
                // No CT-e of the company imports until the setting is made: the phase ends here.
                GravaLogErroMultiCTE(protocolo, e.Message());
                return;
            } catch (...) {
                GravaLogErroMultiCTE(protocolo, TextoDoErroMultiCte(std::current_exception()));
                exibirLog(QStringLiteral("Houveram inconsistências na importação da Nota Fiscal de Entrada."), corErro());
                exibirLog(QStringLiteral(" "), corPasso());
            }
        } catch (...) {
            // The key could not be registered: nothing was imported; the next CT-e is tried.
            GravaLogErroMultiCTE(protocolo, TextoDoErroMultiCte(std::current_exception()));
        }
    }
}

void TF_MultiCTe::registraCteRecebido()
{
    TQuery *q = Q_NotasFiscais;
    Q_Remetente->Close();
    Q_Remetente->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_Remetente->Open();
    auto insere = NovaConsulta(QStringLiteral(
        "INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CHAVE, CODIGO_EMPRESA, DHEMI, TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE,\n"
        "       VALOR_TOTAL, CNPJ_EMITENTE, NOME_EMITENTE, CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD, XML_EXPORTADO, ARQUIVO_XML_INVALIDO,\n"
        "       CHAVE_IMPORTADAMANUAL, WEBSERVICE_RETORNO, DATA_HORA_CRIACAO)\n"
        "VALUES (:ID, :CHAVE, :CODIGO_EMPRESA, :DHEMI, 'CTE', :SERIE, :NNF, :SITUACAO_NFE, :VALOR_TOTAL, :CNPJ_EMITENTE, :NOME_EMITENTE, 'S', 'S', 'S', 'N',\n"
        "        'N', :WEBSERVICE_RETORNO, SYSDATE)"));
    auto param = [&](const char *nome) { return insere->ParamByName(QString::fromLatin1(nome)); };
    param("CHAVE")->SetAsString(texto(q, "CTE_CHAVE_ACESSO"));
    param("CODIGO_EMPRESA")->SetValue(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    param("DHEMI")->SetValue(q->FieldByName(QStringLiteral("CTE_DATA_EMISSAO"))->Value());
    param("SERIE")->SetAsString(texto(q, "CTE_SERIE"));
    param("NNF")->SetValue(q->FieldByName(QStringLiteral("CTE_NUMERO"))->Value());
    param("SITUACAO_NFE")->SetAsString(texto(q, "CTE_SITUACAO"));
    param("VALOR_TOTAL")->SetValue(q->FieldByName(QStringLiteral("VALOR_TOTAL"))->Value());
    // The register keeps an issuer's CNPJ as its digits.
    param("CNPJ_EMITENTE")->SetAsString(SomenteNumeros(texto(Q_Remetente, "CNPJ_CPF")));
    param("NOME_EMITENTE")->SetAsString(texto(Q_Remetente, "RAZAO_SOCIAL"));
    param("WEBSERVICE_RETORNO")->SetAsString(QStringLiteral("Inserção Multi Cte"));
    gravaEmTransacao(
        [&] {
            param("ID")->SetValue(ProximoSequencial(QStringLiteral("NOVRA_FIS.SQ_MDE_CONSULTARETORNO")));
            insere->ExecSQL();
        },
        {});
}

void TF_MultiCTe::ImportaXmlMultiCTE(const QVariant &CodigoEmpresa, const QString &ChaveAcesso, const QString &)
{
    TQuery *q = Q_NotasFiscais;
    CteMultiCte cte = CteDaLinha(q, Q_ParametrosEDoc, CodigoEmpresa, ChaveAcesso,
                                 [this](const QStringList &xml, const QString &especie) { return RetornaVersaoXML(xml, especie); });
    cte.entrada = DataHoraServidor().date();
    cte.parametros = m_parametrosImportacao;
    // Layouts other than 3.00 and 4.00 go to the earlier form.
    cte.formularioAnterior = true;
    m_protocoloEmImportacao = q->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsInteger();
    struct Termina {
        int &protocolo;
        ~Termina() { protocolo = 0; }
    } termina{m_protocoloEmImportacao};
    // For this import only: boxes become errors, the unattended switch is on, and unhandled
    // errors land on the order; all given back however the import ends.
    const TImportacaoAutomatica automatica;
    const TTratadorErroMultiCte tratador([this](std::exception_ptr e) { NotificarErroMultiCTE(e); });
    const AreaNotaEntradaOculta area(this);
    ImportaCteMultiCte(this, cte);
}

void TF_MultiCTe::GravaLogErroMultiCTE(int FProtocoloIntegracao, const QString &FMessage)
{
    GravaLogErroMultiCte(Q_ItemMultiCTe->database(), QStringLiteral("NOVRA_VEN.ITEM_MULTICTE"), FProtocoloIntegracao, FMessage);
}

void TF_MultiCTe::NotificarErroMultiCTE(std::exception_ptr E)
{
    if (m_protocoloEmImportacao != 0)
        GravaLogErroMultiCTE(m_protocoloEmImportacao, TextoDoErroMultiCte(E));
}

QString TF_MultiCTe::RetornaVersaoXML(const QStringList &xml, const QString &)
{
    procCTe_v200::IXMLCteProc documento;
    return VersaoXmlCTe(xml.join(QLatin1Char('\n')), documento);
}
