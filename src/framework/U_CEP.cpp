#include "framework/U_CEP.h"
#include "db/Field.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "module/U_NOVRA.h"
#include "net/Soap.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"

#include <QCryptographicHash>

using namespace soap;

namespace {

const QString kInterface = QStringLiteral("IZVKCep");
const QString kNamespace = QStringLiteral("urn:U_ZVK-IZVKCep");
const QString kTypesNamespace = QStringLiteral("urn:ActionWebService");
const QString kSoapPath = QStringLiteral("/WS/ConsultaCepWS.dll/soap/IZVKCep");
const QString kWsdlPath = QStringLiteral("/WS/ConsultaCepWS.dll/wsdl/IZVKCep");

const bool registered = [] {
    InvRegistry().RegisterInterface(kInterface, QStringLiteral("{FBC15975-7967-BAC4-3087-4AD43087F34B}"), kNamespace, QStringLiteral("utf-8"));
    InvRegistry().RegisterDefaultSOAPAction(kInterface, QStringLiteral("urn:U_ZVK-IZVKCep#%operationName%"));
    RemClassRegistry().RegisterXSClass(QStringLiteral("CepStruct"), kTypesNamespace, QStringLiteral("CepStruct"),
                                       {QStringLiteral("cod_munic"), QStringLiteral("cep"), QStringLiteral("endereco"), QStringLiteral("uf"),
                                        QStringLiteral("nome_munic"), QStringLiteral("bairro")});
    RemClassRegistry().RegisterXSInfo(QStringLiteral("CepStructArray"), kTypesNamespace, QStringLiteral("CepStructArray"), QStringLiteral("CepStruct"));
    return true;
}();

// The service's settings have no built-in values: they belong to the installation.
QString configuracao(const QString &chave)
{
    const QVariant v = sys::setting(QStringLiteral("cep/") + chave);
    if (!v.isValid())
        throw Exception(QStringLiteral("Configuração do serviço de CEP ausente: [cep] %1").arg(chave));
    return v.toString();
}

CepStructArray lista(const TSOAPNode &resposta)
{
    CepStructArray out;
    const TSOAPNode *retorno = resposta.ReturnValue();
    if (!retorno || retorno->Nil)
        return out;
    for (const auto &m : retorno->StructItems()) {
        CepStruct c;
        c.cod_munic = m.value(QStringLiteral("cod_munic"));
        c.cep = m.value(QStringLiteral("cep"));
        c.endereco = m.value(QStringLiteral("endereco"));
        c.uf = m.value(QStringLiteral("uf"));
        c.nome_munic = m.value(QStringLiteral("nome_munic"));
        c.bairro = m.value(QStringLiteral("bairro"));
        out.append(c);
    }
    return out;
}

class TZVKCepProxy : public IZVKCep {
public:
    explicit TZVKCepProxy(std::shared_ptr<THTTPRIO> rio) : m_rio(std::move(rio)) {}

    CepStructArray ConsultaCep(const QString &pHashAut, const QString &cep, const QString &pInfo) override
    {
        return lista(m_rio->Invoke(kInterface, QStringLiteral("ConsultaCep"),
                                   {{QStringLiteral("pHashAut"), pHashAut, {}}, {QStringLiteral("cep"), cep, {}}, {QStringLiteral("pInfo"), pInfo, {}}}));
    }

    CepStructArray ConsultaEndereco(const QString &pHashAut, const QString &endereco, const QString &bairro, const QString &nome_munic,
                                    const QString &uf, int limit, const QString &pInfo) override
    {
        return lista(m_rio->Invoke(kInterface, QStringLiteral("ConsultaEndereco"),
                                   {{QStringLiteral("pHashAut"), pHashAut, {}},
                                    {QStringLiteral("endereco"), endereco, {}},
                                    {QStringLiteral("bairro"), bairro, {}},
                                    {QStringLiteral("nome_munic"), nome_munic, {}},
                                    {QStringLiteral("uf"), uf, {}},
                                    {QStringLiteral("limit"), limit, {}},
                                    {QStringLiteral("pInfo"), pInfo, {}}}));
    }

private:
    std::shared_ptr<THTTPRIO> m_rio;
};

}  // namespace

std::shared_ptr<IZVKCep> GetIZVKCep(bool UseWSDL, const QString &Addr, std::shared_ptr<THTTPRIO> HTTPRIO)
{
    QString endereco = Addr;
    if (endereco.isEmpty()) {
        QString base = configuracao(QStringLiteral("endpoint")).trimmed();
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        endereco = base + (UseWSDL ? kWsdlPath : kSoapPath);
    }
    std::shared_ptr<THTTPRIO> rio = HTTPRIO ? std::move(HTTPRIO) : std::make_shared<THTTPRIO>();
    if (UseWSDL) {
        rio->WSDLLocation = endereco;
        rio->Service = QStringLiteral("IZVKCepservice");
        rio->Port = QStringLiteral("IZVKCepPort");
    } else {
        rio->URL = endereco;
    }
    return std::make_shared<TZVKCepProxy>(std::move(rio));
}

QString IdentificacaoInstalacao()
{
    auto q = NovaConsulta({QStringLiteral("select sys_context('USERENV', 'DB_NAME') NOME_BANCO, e.CNPJ"),
                       QStringLiteral("  from NOVRA_FIS.EMPRESA e"),
                       QStringLiteral(" where e.CODIGO_EMPRESA = NOVRA.PKG_NOVRA.Get_Empresa")});
    q->Open();
    if (q->IsEmpty())
        return QString();
    QString digitos;
    for (const QChar c : q->FieldByName(QStringLiteral("CNPJ"))->AsString())
        if (c.isDigit())
            digitos += c;
    return q->FieldByName(QStringLiteral("NOME_BANCO"))->AsString().toUpper().left(100) + digitos.left(100);
}

QString TokenCliente(const QString &identificacao)
{
    const QString texto = configuracao(QStringLiteral("token_inicio")) + identificacao + configuracao(QStringLiteral("token_codigo"))
                          + configuracao(QStringLiteral("token_fim"));
    return QString::fromLatin1(QCryptographicHash::hash(texto.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

QString InformacaoCliente()
{
    auto q = NovaConsulta({QStringLiteral("select 'SR:' || sys_context('USERENV', 'SERVER_HOST') || ' CL:' || sys_context('USERENV', 'HOST')"),
                       QStringLiteral("    || ' DB:' || sys_context('USERENV', 'DB_NAME') || ' U:' || sys_context('USERENV', 'OS_USER')"),
                       QStringLiteral("    || ' UC:' || sys_context('USERENV', 'SESSION_USER') INFO"),
                       QStringLiteral("  from dual")});
    q->Open();
    return q->FieldByName(QStringLiteral("INFO"))->AsString();
}

QString TConsultaCEP::FormataCEP(const QString &cep) { return cep.left(5) + QLatin1Char('-') + cep.mid(5); }

void TConsultaCEP::Inicializa() { Dados = TDadosCEP(); }

int TConsultaCEP::Consulta(const QString &cep)
{
    if (cep.size() != 9 || cep.at(5) != QLatin1Char('-'))
        return -1;
    try {
        Inicializa();
        QString numero = cep;
        numero.remove(QLatin1Char('-'));
        const CepStructArray resposta = GetIZVKCep(false, QString())->ConsultaCep(TokenCliente(IdentificacaoInstalacao()), numero, InformacaoCliente());
        if (resposta.isEmpty())
            return -1;
        const CepStruct &r = resposta.first();
        Dados.CodigoMunicipio = r.cod_munic;
        Dados.CEP = FormataCEP(r.cep);
        Dados.Endereco = r.endereco;
        Dados.UF = r.uf;
        Dados.Municipio = r.nome_munic;
        Dados.Bairro = r.bairro;
        SincronizaTabelas();
        return 0;
    } catch (const std::exception &) {
        return 9;
    }
}

void TConsultaCEP::SincronizaTabelas()
{
    auto cidade = NovaConsulta({QStringLiteral("select id_cidade from novra_fin.cidade where uf = :uf and descricao = :descricao")});
    cidade->ParamByName(QStringLiteral("uf"))->SetAsString(Dados.UF);
    cidade->ParamByName(QStringLiteral("descricao"))->SetAsString(Dados.Municipio);
    cidade->Open();
    if (!cidade->IsEmpty()) {
        Dados.IDCidade = cidade->Fields(0)->AsFloat();
    } else {
        Dados.IDCidade = ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_CIDADE"));
        auto insere = NovaConsulta({QStringLiteral("insert into novra_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)"),
                                QStringLiteral("values (:id_cidade, :codigo, :descricao, :uf, :codigo_municipio_ibge)")});
        insere->ParamByName(QStringLiteral("id_cidade"))->SetAsFloat(Dados.IDCidade);
        insere->ParamByName(QStringLiteral("codigo"))->SetAsFloat(Dados.IDCidade);
        insere->ParamByName(QStringLiteral("descricao"))->SetAsString(Dados.Municipio);
        insere->ParamByName(QStringLiteral("uf"))->SetAsString(Dados.UF);
        double ibge = 0;
        if (Dados.CodigoMunicipio.trimmed().isEmpty())
            insere->ParamByName(QStringLiteral("codigo_municipio_ibge"))->Clear();
        else if (sys::strToFloat(Dados.CodigoMunicipio.trimmed(), ibge))
            insere->ParamByName(QStringLiteral("codigo_municipio_ibge"))->SetAsFloat(ibge);
        else
            throw Exception(MensagemValorInvalido(Dados.CodigoMunicipio, TFieldType::Float));
        insere->ExecSQL();
    }

    auto existe = NovaConsulta({QStringLiteral("select count(*) from novra_fin.cep where cep = :cep")});
    existe->ParamByName(QStringLiteral("cep"))->SetAsString(Dados.CEP);
    existe->Open();
    if (existe->Fields(0)->AsInteger() == 0) {
        auto insere = NovaConsulta({QStringLiteral("insert into novra_fin.cep (cep, logradouro, codigo_cidade, bairro)"),
                                QStringLiteral("values (:cep, :logradouro, :codigo_cidade, :bairro)")});
        insere->ParamByName(QStringLiteral("cep"))->SetAsString(Dados.CEP);
        insere->ParamByName(QStringLiteral("logradouro"))->SetAsString(Dados.Endereco);
        insere->ParamByName(QStringLiteral("codigo_cidade"))->SetAsFloat(Dados.IDCidade);
        insere->ParamByName(QStringLiteral("bairro"))->SetAsString(Dados.Bairro);
        insere->ExecSQL();
    }
}

CepStructArray TConsultaCEP::Localiza(const QString &uf, const QString &municipio, const QString &endereco, const QString &bairro, int limite)
{
    return GetIZVKCep(false, QString())->ConsultaEndereco(TokenCliente(IdentificacaoInstalacao()), endereco, bairro, municipio, uf, limite,
                                                          InformacaoCliente());
}
