#include "layouts/U_ImpressaoNotaDevolucaoMasquedo.h"

namespace layout {

FormularioDevolucao FormularioDevolucaoMasquedoVelquira()
{
    FormularioDevolucao f;
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoMasquedoVelquira");
    f.linhas = 96;
    f.colunas = 150;
    f.marca = {3, 100};
    f.numero = {3, 120};
    f.natureza = {8, 5};
    f.operacao = {8, 48};
    f.nome_ = {11, 5};
    f.documento = {11, 92};
    f.emissao = {11, 123};
    f.endereco = {13, 5};
    f.bairro = {13, 81};
    f.cep = {13, 104};
    f.entrada = {13, 123};
    f.cidade = {15, 5};
    f.fone = {15, 61};
    f.uf = {15, 83};
    f.inscricao = {15, 92};
    f.hora = {15, 123};
    f.linhaItens = 21;
    f.cCod = 6, f.cDesc = 16, f.cQtd = 68, f.cCst = 78, f.cUn = 82, f.cPeso = 91, f.cUnit = 104, f.cTotal = 122, f.cAliq = 134;
    f.cDescDesconto = 16, f.cValorDesconto = 122, f.cObs = 16;
    f.cAdicional = 16, f.pedacoAdicional = 122;
    f.linhaTotais1 = 43, f.linhaTotais2 = 45;
    ColunasTotais(f, {21, 46, 75, 101, 126}, {21, 46, 75, 101, 126});
    f.transp = {48, 5}, f.tipoFrete = {48, 89}, f.placa = {48, 92}, f.cgcTransp = {48, 120};
    f.endTransp = {50, 5}, f.cidTransp = {50, 74}, f.ufTransp = {50, 102}, f.ieTransp = {50, 120};
    f.volumes = {52, 11}, f.especie = {52, 32}, f.bruto = {52, 100}, f.liquido = {52, 120};
    f.linhaReferencias = 55, f.ultimaReferencia = 60, f.cReferencias = 5;
    f.numeroInferior = {66, 118};
    f.linhaListaInferior = 71;
    f.lCod = 9, f.lDesc = 17, f.lPeso = 101, f.lUnit = 108, f.lTotal = 122;
    return f;
}

FormularioDevolucao FormularioDevolucaoMasquedoPescoba()
{
    FormularioDevolucao f;
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoMasquedoPescoba");
    f.tag = QStringLiteral("PRG#7920");
    f.linhas = 96;
    f.colunas = 150;
    f.semSubstituicao = true;
    f.marca = {2, 85};
    f.numero = {2, 120};
    f.natureza = {7, 5};
    f.operacao = {7, 47};
    f.nome_ = {10, 5};
    f.documento = {11, 88};
    f.emissao = {11, 123};
    f.endereco = {12, 5};
    f.bairro = {13, 81};
    f.cep = {13, 103};
    f.entrada = {13, 123};
    f.cidade = {14, 5};
    f.fone = {15, 61};
    f.uf = {15, 81};
    f.inscricao = {15, 92};
    f.hora = {15, 123};
    f.linhaItens = 20;
    f.cCod = 6, f.cDesc = 16, f.cQtd = 72, f.cCst = 83, f.cUn = 87, f.cPeso = 91, f.cUnit = 100, f.cTotal = 118, f.cAliq = 133;
    f.cDescDesconto = 16, f.cValorDesconto = 122, f.cObs = 16;
    f.cAdicional = 16, f.pedacoAdicional = 122;
    f.linhaTotais1 = 39, f.linhaTotais2 = 41;
    ColunasTotais(f, {21, 46, 75, 101, 126}, {21, 46, 75, 101, 126});
    f.transp = {44, 5}, f.tipoFrete = {45, 89}, f.placa = {45, 91}, f.cgcTransp = {45, 120};
    f.endTransp = {46, 5}, f.cidTransp = {47, 74}, f.ufTransp = {47, 102}, f.ieTransp = {47, 120};
    f.volumes = {48, 11}, f.especie = {48, 32}, f.bruto = {49, 100}, f.liquido = {49, 120};
    f.linhaReferencias = 51, f.ultimaReferencia = 60, f.cReferencias = 5;
    f.numeroInferior = {66, 118};
    return f;
}

namespace {
bool plantaMasquedo(int empresa, FormularioDevolucao &destino)
{
    if (empresa == 4)
        destino = FormularioDevolucaoMasquedoVelquira();
    else if (empresa == 5)
        destino = FormularioDevolucaoMasquedoPescoba();
    else
        return false;
    return true;
}

bool plantaContinuo(int empresa, FormularioDevolucao &destino)
{
    destino = empresa == 4 ? FormularioDevolucaoMasquedoVelquira() : FormularioDevolucaoMasquedoPescoba();
    return true;
}
}  // namespace

FormularioDevolucao FormularioDevolucaoMasquedo()
{
    FormularioDevolucao f;
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoMasquedo");
    f.planta = plantaMasquedo;
    f.linhas = 86;
    f.colunas = 160;
    f.numero = {4, 117};
    f.marca = {6, 116};
    f.natureza = {12, 1};
    f.fonteNatureza = TFonte::comp17;
    f.operacao = {12, 51};
    f.nome_ = {16, 1};
    f.documento = {16, 96};
    f.emissao = {16, 140};
    f.endereco = {19, 1};
    f.bairro = {19, 83};
    f.cep = {19, 112};
    f.entrada = {19, 140};
    f.cidade = {21, 1};
    f.fone = {21, 61};
    f.uf = {21, 89};
    f.inscricao = {21, 96};
    f.hora = {21, 140};
    f.linhaItens = 32;
    f.cCod = 1, f.cDesc = 11, f.cQtd = 60, f.cClas = 69, f.cCst = 76, f.cUn = 84, f.cPeso = 97, f.cUnit = 113, f.cTotal = 135, f.cAliq = 148;
    f.cDescDesconto = 11, f.cValorDesconto = 135, f.cObs = 8;
    f.cAdicional = 11, f.pedacoAdicional = 141;
    f.linhaTotais1 = 56, f.linhaTotais2 = 59;
    ColunasTotais(f, {19, 50, 85, 115, 145}, {19, 54, 85, 115, 145});
    f.transp = {63, 2}, f.tipoFrete = {63, 95}, f.placa = {63, 100}, f.cgcTransp = {63, 126};
    f.endTransp = {65, 2}, f.cidTransp = {65, 90}, f.ufTransp = {65, 120}, f.ieTransp = {65, 126};
    f.volumes = {68, 11}, f.especie = {68, 20}, f.bruto = {68, 120}, f.liquido = {68, 146};
    f.linhaReferencias = 72, f.ultimaReferencia = 78, f.cReferencias = 2;
    return f;
}

// No page of its own: every return goes to a plant form.
FormularioDevolucao FormularioDevolucaoMasquedoContinuo()
{
    FormularioDevolucao f = FormularioDevolucaoMasquedoPescoba();
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoMasquedoContinuo");
    f.planta = plantaContinuo;
    f.tagEmpresa = QStringLiteral("PRG #7956");
    f.avisaEmpresa = true;
    return f;
}

}  // namespace layout

void ImpressaoNotaDevolucaoMasquedoVelquira(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoMasquedoVelquira());
}

void ImpressaoNotaDevolucaoMasquedoPescoba(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoMasquedoPescoba());
}

void ImpressaoNotaDevolucaoMasquedo(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoMasquedo());
}

void ImpressaoNotaDevolucaoMasquedoContinuo(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoMasquedoContinuo());
}

NOVRA_EXPORT void ex_impressao_nota_devolucao_masquedo_velquira(void *tela, void *impressora)
{
    ImpressaoNotaDevolucaoMasquedoVelquira(tela, static_cast<TRDprint *>(impressora));
}

NOVRA_EXPORT void ex_impressao_nota_devolucao_masquedo_Pecsoba(void *tela, void *impressora)
{
    ImpressaoNotaDevolucaoMasquedoPescoba(tela, static_cast<TRDprint *>(impressora));
}

NOVRA_EXPORT void ex_impressao_nota_devolucao_masquedo(void *tela, void *impressora)
{
    ImpressaoNotaDevolucaoMasquedo(tela, static_cast<TRDprint *>(impressora));
}

NOVRA_EXPORT void ex_impressao_nota_devolucao_masquedo_continuo(void *tela, void *impressora)
{
    ImpressaoNotaDevolucaoMasquedoContinuo(tela, static_cast<TRDprint *>(impressora));
}
